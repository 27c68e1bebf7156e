#pragma once

#include "core/TextSearch.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTimer;

namespace trellick {

// The find bar `findbar` under a window's document editors: find with match
// case, whole word and wrap-around, replace and replace all, go to line. It
// works on whichever of its editors last had the focus. The hits in view are
// highlighted; only the visible lines are searched for that, so it costs the
// same on a big document.
class FindBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int HighlightCap = 500;

    explicit FindBar(QWidget *parent = nullptr);

    void addEditor(QPlainTextEdit *editor);
    QPlainTextEdit *editor() const { return m_editor; }
    void setEditor(QPlainTextEdit *editor);

    // Ctrl+F, Ctrl+H, Ctrl+G: show the bar in that mode with the focus in it.
    void openFind();
    void openReplace();
    void openGoToLine();
    void closeBar();

    // F3 and Shift+F3; false when nothing was found.
    bool findNext();
    bool findPrevious();
    // Replaces the selected hit, if the selection is one, and finds the next.
    void replaceOne();
    // Every hit in one undoable step; the number replaced.
    int replaceAll();
    void goToLine(int line);

    SearchOptions options() const;
    QString searchText() const;

signals:
    // The bar was opened: its window may need to bring the editors forward.
    void opened();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool find(bool backward, bool fromSelectionStart);
    bool selectionIsHit() const;
    void showStatus(const QString &text);
    void scheduleHighlight();
    void highlight();
    void clearHighlight(QPlainTextEdit *editor);
    void openMode(bool replace, bool goTo);

    QList<QPointer<QPlainTextEdit>> m_editors;
    QPointer<QPlainTextEdit> m_editor;
    QWidget *m_findRow;
    QWidget *m_replaceRow;
    QWidget *m_goRow;
    QLineEdit *m_find;
    QLineEdit *m_replace;
    QCheckBox *m_case;
    QCheckBox *m_word;
    QCheckBox *m_wrap;
    QLabel *m_status;
    QSpinBox *m_line;
    QLabel *m_lineCount;
    QTimer *m_highlightTimer;
};

} // namespace trellick
