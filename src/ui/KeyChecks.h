#pragma once

#include "core/KeyVocabulary.h"

#include <QObject>

class QAction;
class QComboBox;
class QLineEdit;
class QTimer;

namespace trellick {

class Prompts;
class ScriptDocument;
struct FormState;

// "That key is already in use! ...": the refusal of a key the config
// document binds.
const QString &keyInUseMessage();

// The alias-name and key checks, and the key-use refresh that rebuilds the
// key drop-down from the keys still free in the config document.
class KeyChecks : public QObject
{
    Q_OBJECT
public:
    struct Parts {
        FormState *state;
        ScriptDocument *autoexec;
        ScriptDocument *config;
        QLineEdit *alias;
        QComboBox *keySelect;
        QAction *mnubound;
        Prompts *prompts;
    };
    explicit KeyChecks(const Parts &parts, QObject *parent = nullptr);

    void alias_Change();
    void alias_LostFocus();
    void key_select_Change();
    void key_select_Click();
    void key_select_LostFocus();
    // The key-use refresh; does nothing while the map's menu item is off.
    // A config above the whole-read limit is read a stretch per event-loop
    // turn, the drop-down and map updated once the last stretch is read.
    void bindcheck_Click();
    bool isRefreshing() const { return m_scanFrom >= 0; }
    // Reads what a running refresh has left at once.
    void finishRefresh();
    // Characters read at once, and per turn beyond that.
    static constexpr qsizetype WholeLimit = 6 * 1024 * 1024;
    static constexpr qsizetype Stretch = 2 * 1024 * 1024;
    void setReadLimits(qsizetype wholeLimit, qsizetype stretch);
    // A key was released in the config editor.
    void check2_KeyUp();

    QTimer *timer1() const { return m_timer1; }
    // The keys the last refresh found, that refresh finished first.
    const BoundKeys &lastBound()
    {
        finishRefresh();
        return m_lastBound;
    }

signals:
    // After each refresh that ran, with the keys found bound.
    void boundKeysRefreshed(const trellick::BoundKeys &bound);

private:
    void readMore();
    void showBound(const BoundKeys &bound);

    Parts m_p;
    QTimer *m_timer1;
    BoundKeys m_lastBound;
    QTimer *m_readTimer;
    qsizetype m_wholeLimit = WholeLimit;
    qsizetype m_stretch = Stretch;
    qsizetype m_scanFrom = -1; // where a running refresh reads on from
    BoundKeys m_scanned;       // what it has found so far
    // Set while a check shows its message and puts the focus back, so the
    // focus moves it causes do not start another check.
    bool m_checking = false;
};

} // namespace trellick
