#include "categories/WeaponsTab.h"

#include "ui/FormState.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace trellick {

WeaponsTab::WeaponsTab(FormState &state, QWidget *parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("weaponsPage"));
    auto *grid = new QGridLayout(this);
    auto *aliasLabel = new QLabel(QStringLiteral("Alias Name:"), this);
    aliasLabel->setObjectName(QStringLiteral("Label15"));
    m_alias = new QLineEdit(this);
    m_alias->setObjectName(QStringLiteral("alias"));
    m_alias->setToolTip(QStringLiteral("Name of the alias - eg - \"buy_mp5\""));
    aliasLabel->setBuddy(m_alias);
    m_clear = new QPushButton(QStringLiteral("Clear Fields"), this);
    m_clear->setObjectName(QStringLiteral("Command1"));
    m_clear->setToolTip(QStringLiteral("Clear all fields on the Bind Weapons tab"));
    connect(m_clear, &QPushButton::clicked, this, &WeaponsTab::Command1_Click);
    grid->addWidget(aliasLabel, 0, 0);
    grid->addWidget(m_alias, 0, 1);
    grid->addWidget(m_clear, 1, 1, Qt::AlignRight);
    grid->setRowStretch(2, 1);
}

void WeaponsTab::Command1_Click()
{
}

void WeaponsTab::resetSelections()
{
}

void WeaponsTab::blankStatistics()
{
}

} // namespace trellick
