#include "categories/RadioTab.h"

#include "categories/DropDown.h"
#include "core/FormState.h"
#include "core/RadioCatalogue.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace trellick {

RadioTab::RadioTab(FormState &state, QWidget *parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("radioPage"));
    auto *label22 = new QLabel(QStringLiteral("Radio Message:"), this);
    label22->setObjectName(QStringLiteral("Label22"));
    QStringList names{NoneSelected};
    for (const RadioMessage &message : radioMessages())
        names << message.name;
    m_radio = makeDropDown(this, "radio", QStringLiteral("Select the appropriate Radio Message"), names,
                           NoneSelected);
    m_radio->setMinimumContentsLength(20);
    label22->setBuddy(m_radio);

    m_clear = new QPushButton(QStringLiteral("Clear Fields"), this);
    m_clear->setObjectName(QStringLiteral("radioclear"));
    m_clear->setToolTip(QStringLiteral("Clear all fields on the Bind Radio tab"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(label22, 0, 0);
    grid->addWidget(m_radio, 0, 1);
    grid->addWidget(m_clear, 1, 1, Qt::AlignLeft);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);

    connect(m_radio, &QComboBox::activated, this, &RadioTab::radio_Click);
    connect(m_clear, &QPushButton::clicked, this, &RadioTab::radioclear_Click);
}

void RadioTab::radio_Click()
{
    if (const RadioMessage *message = findRadioMessage(m_radio->currentText()))
        m_state.code.radiocode = message->code;
}

void RadioTab::radioclear_Click()
{
    // The message code stays: only a pick changes it.
    m_radio->setEditText(NoneSelected);
}

QString RadioTab::radioText() const
{
    return m_radio->currentText();
}

} // namespace trellick
