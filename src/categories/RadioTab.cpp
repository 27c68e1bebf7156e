#include "categories/RadioTab.h"

#include "ui/FormState.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace trellick {

RadioTab::RadioTab(FormState &state, QWidget *parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("radioPage"));
    auto *layout = new QVBoxLayout(this);
    m_clear = new QPushButton(QStringLiteral("Clear Fields"), this);
    m_clear->setObjectName(QStringLiteral("radioclear"));
    m_clear->setToolTip(QStringLiteral("Clear all fields on the Bind Radio tab"));
    connect(m_clear, &QPushButton::clicked, this, &RadioTab::radioclear_Click);
    layout->addWidget(m_clear, 0, Qt::AlignRight);
    layout->addStretch(1);
}

void RadioTab::radioclear_Click()
{
}

QString RadioTab::radioText() const
{
    return NoneSelected;
}

} // namespace trellick
