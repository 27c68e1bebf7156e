#pragma once


#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

class QListWidget;
class QPlainTextEdit;

namespace trellick {

class ScriptDocument;

// Offers key names, aliases and commands in a list under the cursor while a
// bind or alias line is typed into a document editor. The list never takes
// the keyboard from the editor and never changes the text by itself: Enter
// or Tab put the chosen word in place of the typed part (one undo step),
// Escape closes it, and while it is closed every key does what it always did.
class ScriptCompleter : public QObject
{
    Q_OBJECT
public:
    // Completes in `editor`, offering the aliases `autoexec` defines.
    static ScriptCompleter *attach(QPlainTextEdit *editor, ScriptDocument *autoexec);

    // The list under the cursor (objectName `completionPopup`), a child of
    // the editor.
    QListWidget *popup() const { return m_popup; }
    bool isShown() const;

    // Rows the list shows before it scrolls.
    static constexpr int VisibleRows = 8;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ScriptCompleter(QPlainTextEdit *editor, ScriptDocument *autoexec);

    enum class Typing { None, Typed, Erased };
    void onTextChanged();
    void onCursorMoved();
    void refresh(bool mayOpen);
    void accept();
    void hide();
    void place();
    void moveSelection(int rows);

    QPlainTextEdit *m_editor;
    QPointer<ScriptDocument> m_autoexec;
    QListWidget *m_popup;
    Typing m_typing = Typing::None;
    bool m_accepting = false;
    int m_startPosition = 0; // editor position where the typed part starts
    QSet<QObject *> m_watchedOuter;
};

} // namespace trellick
