/*
 * Checks the alias and the key against the autoexec and config documents, and keeps the key
 * drop-down to keys config does not bind. Typing updates the search keys and bind codes in
 * FormState. Losing focus searches the documents as whole words and warns when a match exists. The
 * free-key list is rebuilt either in one pass or, for a config longer than m_wholeLimit, in
 * stretches run from a zero-interval timer. A change to config during such a read restarts it from
 * the beginning.
 */
#include "ui/KeyChecks.h"

#include "core/FormState.h"
#include "core/KeyVocabulary.h"
#include "core/LineFormats.h"
#include "core/ScriptDocument.h"
#include "core/TextSearch.h"
#include "widgets/FocusWatcher.h"
#include "widgets/Prompts.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

namespace trellick {

namespace {
const QString AliasInUseMessage = QStringLiteral(
    "That alias is already in use! Please select another name for this alias, or go to the 'Configuration "
    "Files' tab, select the autoexec.cfg file and edit the code relating to this alias name. You may also have "
    "to change code in the config.cfg file.");
const QString KeyInUseMessage = QStringLiteral(
    "That key is already in use! Please choose the 'Configuration Files' tab, choose the config.cfg file and "
    "change/remove the line of code relating to this key, or choose a different key.");
} // namespace

const QString &keyInUseMessage()
{
    // Gives other code the same wording the key check shows.
    return KeyInUseMessage;
}

KeyChecks::KeyChecks(const Parts &parts, QObject *parent) : QObject(parent), m_p(parts)
{
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setSingleShot(true);
    // One shot, 1.5 seconds after check2_KeyUp starts it, the bound-key list is rebuilt.
    m_timer1->setInterval(1500);
    connect(m_timer1, &QTimer::timeout, this, &KeyChecks::bindcheck_Click);

    m_readTimer = new QTimer(this);
    // A zero interval runs one stretch per pass of the event loop, so the window keeps responding
    // between stretches.
    m_readTimer->setInterval(0);
    connect(m_readTimer, &QTimer::timeout, this, &KeyChecks::readMore);
    // A change while a refresh reads may add or take away a key anywhere:
    // it reads the changed text from the start again.
    connect(m_p.config, &ScriptDocument::textChanged, this, [this] {
        if (isRefreshing()) {
            m_scanFrom = 0;
            m_scanned = BoundKeys();
        }
    });

    connect(m_p.alias, &QLineEdit::textChanged, this, &KeyChecks::alias_Change);
    connect(m_p.keySelect, &QComboBox::editTextChanged, this, &KeyChecks::key_select_Change);
    connect(m_p.keySelect, &QComboBox::activated, this, &KeyChecks::key_select_Click);
    // The watchers are created on the watched widgets themselves.
    connect(new FocusWatcher(m_p.alias), &FocusWatcher::lostFocus, this, &KeyChecks::alias_LostFocus);
    connect(new FocusWatcher(m_p.keySelect), &FocusWatcher::lostFocus, this, &KeyChecks::key_select_LostFocus);
}

void KeyChecks::alias_Change()
{
    m_p.state->alerror = lines::aliasSearchKey(m_p.alias->text());
}

void KeyChecks::alias_LostFocus()
{
    if (m_checking)
        return;
    // findText below zero means no match: the alias is free, and the flag that holds back the key
    // check is cleared.
    if (findText(m_p.autoexec->text(), m_p.state->alerror, SearchMode::WholeWord) < 0) {
        m_p.state->search.clear();
        return;
    }
    // m_checking blocks re-entry, since the message box and setFocus can move the focus and fire
    // this check again.
    m_checking = true;
    m_p.prompts->message(Prompts::Icon::Warning, AliasInUseMessage);
    m_p.alias->setFocus(Qt::OtherFocusReason);
    m_p.state->error3 = m_p.alias->text();
    // While this flag is "1", key_select_LostFocus does nothing, so only one warning shows at a
    // time.
    m_p.state->search = QStringLiteral("1");
    m_checking = false;
}

void KeyChecks::key_select_Change()
{
    const QString key = m_p.keySelect->currentText();
    m_p.state->error = lines::keySearchKey(key);
    // The same key feeds both bind codes.
    m_p.state->bind2_code = key;
    m_p.state->bind3_code = key;
}

void KeyChecks::key_select_Click()
{
    key_select_Change();
}

void KeyChecks::key_select_LostFocus()
{
    if (m_checking || m_p.state->search == QStringLiteral("1"))
        return;
    if (findText(m_p.config->text(), m_p.state->error, SearchMode::WholeWord) < 0)
        return;
    m_checking = true;
    m_p.prompts->message(Prompts::Icon::Warning, KeyInUseMessage);
    m_p.keySelect->setFocus(Qt::OtherFocusReason);
    // The rejected key is kept in error4 before the text is reset. setEditText also runs
    // key_select_Change through editTextChanged, which then recomputes the search key from
    // NoneSelected.
    m_p.state->error4 = m_p.keySelect->currentText();
    m_p.keySelect->setEditText(NoneSelected);
    m_checking = false;
}

void KeyChecks::bindcheck_Click()
{
    if (!m_p.mnubound->isChecked())
        return;
    const QString &config = m_p.config->text();
    // A large config is read in stretches from scratch; otherwise any read still running is ended
    // and the list is computed at once.
    if (config.size() > m_wholeLimit) {
        m_scanFrom = 0;
        m_scanned = BoundKeys();
        m_readTimer->start();
        return;
    }
    m_scanFrom = -1;
    m_readTimer->stop();
    showBound(computeBoundKeys(config));
}

void KeyChecks::readMore()
{
    if (!isRefreshing()) {
        m_readTimer->stop();
        return;
    }
    const QString &config = m_p.config->text();
    // scanBoundKeys returns where the next stretch starts; for example, with a stretch of 1000,
    // one tick reads from 0 up to 1000.
    m_scanFrom = scanBoundKeys(config, m_scanFrom, m_scanFrom + m_stretch, m_scanned);
    if (m_scanFrom >= config.size())
        finishRefresh();
}

void KeyChecks::finishRefresh()
{
    if (!isRefreshing())
        return;
    const QString &config = m_p.config->text();
    // Reads whatever remains in one pass, so the map is whole even if this runs before the
    // stretches reach the end.
    scanBoundKeys(config, m_scanFrom, config.size(), m_scanned);
    m_scanFrom = -1;
    m_readTimer->stop();
    showBound(m_scanned);
}

void KeyChecks::setReadLimits(qsizetype wholeLimit, qsizetype stretch)
{
    m_wholeLimit = wholeLimit;
    // A stretch of at least 1 keeps every tick advancing; a requested 0 becomes 1.
    m_stretch = qMax<qsizetype>(stretch, 1);
}

void KeyChecks::showBound(const BoundKeys &bound)
{
    m_lastBound = bound;
    // Sent before the drop-down is refilled.
    emit boundKeysRefreshed(m_lastBound);

    QComboBox *keys = m_p.keySelect;
    // Each setEditText here also runs key_select_Change through editTextChanged, so FormState ends
    // up holding the search key for NoneSelected.
    keys->clear();
    keys->setEditText(NoneSelected);
    keys->addItems(freeKeyList(m_lastBound));
    // Filling an empty list makes its first entry current; the text must stay.
    keys->setCurrentIndex(-1);
    keys->setEditText(NoneSelected);
}

void KeyChecks::check2_KeyUp()
{
    // Enabling a running timer does not restart it: while the user types on,
    // the map still catches up every 1.5 seconds.
    if (m_p.mnubound->isChecked()) {
        if (!m_timer1->isActive())
            m_timer1->start();
    }
    else
        m_timer1->stop();
}

} // namespace trellick
