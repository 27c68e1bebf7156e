#include "categories/PingTab.h"

#include "ui/FormState.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace trellick {

PingTab::PingTab(FormState &state, QWidget *parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("pingPage"));
    auto *layout = new QVBoxLayout(this);
    m_clear = new QPushButton(QStringLiteral("Clear Fields"), this);
    m_clear->setObjectName(QStringLiteral("pingclear"));
    m_clear->setToolTip(QStringLiteral("Clear all fields on the Ping Optimizer tab"));
    connect(m_clear, &QPushButton::clicked, this, &PingTab::pingclear_Click);
    layout->addWidget(m_clear, 0, Qt::AlignRight);
    layout->addStretch(1);
}

void PingTab::pingclear_Click()
{
}

PingSettings PingTab::settings() const
{
    return {};
}

} // namespace trellick
