/*
 * Builds the Radio page: a drop-down of radio message names with a label and a clear button. A
 * user's pick that matches a catalogue entry stores that message's code in the shared FormState's
 * `radiocode`. Clearing only resets the shown text. `radioText` reports whatever the list shows,
 * for composing the insert.
 */
#include "categories/RadioTab.h"

#include "categories/ClearButton.h"
#include "categories/DropDown.h"
#include "core/CatalogueLookup.h"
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
    // The entries are the catalogue's message names together with NoneSelected, and the list
    // starts on NoneSelected.
    m_radio = makeDropDown(this, "radio", QStringLiteral("Select the appropriate Radio Message"),
                           entryTexts(radioMessages(), &RadioMessage::name, {NoneSelected}), NoneSelected);
    m_radio->setMinimumContentsLength(20);
    label22->setBuddy(m_radio);

    m_clear = makeClearButton(this, "radioclear", QStringLiteral("Bind Radio"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(label22, 0, 0);
    grid->addWidget(m_radio, 0, 1);
    grid->addWidget(m_clear, 1, 1, Qt::AlignLeft);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);

    // `activated` fires only on a user's choice, so the `setEditText` in `radioclear_Click` does
    // not run this handler.
    connect(m_radio, &QComboBox::activated, this, &RadioTab::radio_Click);
    connect(m_clear, &QPushButton::clicked, this, &RadioTab::radioclear_Click);
}

void RadioTab::radio_Click()
{
    // A text with no catalogue entry finds nothing and leaves `radiocode` as it was.
    if (const RadioMessage *message = findRadioMessage(m_radio->currentText()))
        m_state.code.radiocode = message->code;
}

void RadioTab::radioclear_Click()
{
    // The message code stays: only a pick changes it.
    m_radio->setEditText(NoneSelected);
}

// Reads the shown text, not the stored code, so after a clear it reports NoneSelected while
// `radiocode` still holds the last pick.
QString RadioTab::radioText() const
{
    return m_radio->currentText();
}

} // namespace trellick
