#include "categories/ScriptsTab.h"

#include "ui/FormState.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace trellick {

ScriptsTab::ScriptsTab(FormState &state, QWidget *parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("scriptsPage"));
    auto *layout = new QVBoxLayout(this);
    m_clear = new QPushButton(QStringLiteral("Clear Fields"), this);
    m_clear->setObjectName(QStringLiteral("scriptclear"));
    m_clear->setToolTip(QStringLiteral("Clear all fields on the Custom Scripts tab"));
    connect(m_clear, &QPushButton::clicked, this, &ScriptsTab::scriptclear_Click);
    layout->addWidget(m_clear, 0, Qt::AlignRight);
    layout->addStretch(1);
}

void ScriptsTab::scriptclear_Click()
{
}

QString ScriptsTab::scriptOpt() const
{
    return NoneSelected;
}

} // namespace trellick
