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
    void bindcheck_Click();
    // A key was released in the config editor.
    void check2_KeyUp();

    QTimer *timer1() const { return m_timer1; }
    const BoundKeys &lastBound() const { return m_lastBound; }

signals:
    // After each refresh that ran, with the keys found bound.
    void boundKeysRefreshed(const trellick::BoundKeys &bound);

private:
    Parts m_p;
    QTimer *m_timer1;
    BoundKeys m_lastBound;
    // Set while a check shows its message and puts the focus back, so the
    // focus moves it causes do not start another check.
    bool m_checking = false;
};

} // namespace trellick
