/*
 * Builds the Custom Scripts page: a drop-down of script titles, a framed read-only description
 * under it, and a clear button. A user's pick of NoneSelected empties both the description and the
 * shared `scriptfind`. A pick found in the catalogue shows that script's description and stores
 * its press alias. Any other text changes nothing. Clearing resets the list and the description
 * but leaves `scriptfind` alone, and `scriptOpt` reports the list's text for composing.
 */
#include "categories/ScriptsTab.h"

#include "categories/ClearButton.h"
#include "categories/DropDown.h"
#include "core/CatalogueLookup.h"
#include "core/FormState.h"
#include "core/ScriptCatalogue.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace trellick {

ScriptsTab::ScriptsTab(FormState &state, QWidget *parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("scriptsPage"));
    auto *label26 = new QLabel(QStringLiteral("Script:"), this);
    label26->setObjectName(QStringLiteral("Label26"));
    // The entries are the script titles together with NoneSelected, and the list starts on
    // NoneSelected.
    m_scriptOpt = makeDropDown(this, "script_opt", QStringLiteral("Select the appropriate Script"),
                               entryTexts(customScripts(), &CustomScript::title, {NoneSelected}), NoneSelected);
    m_scriptOpt->setMinimumContentsLength(20);
    label26->setBuddy(m_scriptOpt);

    auto *label19 = new QLabel(QStringLiteral("Description:"), this);
    label19->setObjectName(QStringLiteral("Label19"));
    m_scriptDesc = new QLabel(this);
    m_scriptDesc->setObjectName(QStringLiteral("scriptdesc"));
    m_scriptDesc->setToolTip(QStringLiteral("Description of custom script, selected above"));
    m_scriptDesc->setWordWrap(true);
    // Descriptions come from the catalogue and are shown as they stand, never read as rich text.
    m_scriptDesc->setTextFormat(Qt::PlainText);
    m_scriptDesc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scriptDesc->setFrameShape(QFrame::StyledPanel);
    // Room for the longest description, so that picking one never moves the
    // controls below.
    m_scriptDesc->setMinimumHeight(m_scriptDesc->fontMetrics().lineSpacing() * 5);

    m_clear = makeClearButton(this, "scriptclear", QStringLiteral("Custom Scripts"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(label26, 0, 0);
    // Left-aligned so the list keeps its own width while column 1 stretches.
    grid->addWidget(m_scriptOpt, 0, 1, Qt::AlignLeft);
    grid->addWidget(label19, 1, 0, Qt::AlignTop);
    grid->addWidget(m_scriptDesc, 1, 1);
    grid->addWidget(m_clear, 2, 1, Qt::AlignLeft);
    // Column 1 takes the spare width, so the description wraps across the whole page width.
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);

    // `activated` fires only on a user's choice, so programmatic text changes never re-run the
    // handler.
    connect(m_scriptOpt, &QComboBox::activated, this, &ScriptsTab::script_opt_Click);
    connect(m_clear, &QPushButton::clicked, this, &ScriptsTab::scriptclear_Click);
}

void ScriptsTab::script_opt_Click()
{
    const QString text = m_scriptOpt->currentText();
    // NoneSelected is tested first, so it clears the description and `scriptfind` whether or not
    // the catalogue knows it.
    if (text == NoneSelected) {
        m_scriptDesc->clear();
        m_state.code.scriptfind.clear();
    } else if (const CustomScript *script = findCustomScript(text)) {
        m_scriptDesc->setText(script->description);
        m_state.code.scriptfind = script->pressAlias;
    }
}

void ScriptsTab::scriptclear_Click()
{
    // `scriptfind` keeps the last pick, so the in-use check still knows it.
    m_scriptOpt->setEditText(NoneSelected);
    // The description is emptied by hand, because `setEditText` does not run `script_opt_Click`.
    m_scriptDesc->clear();
}

QString ScriptsTab::scriptOpt() const
{
    return m_scriptOpt->currentText();
}

} // namespace trellick
