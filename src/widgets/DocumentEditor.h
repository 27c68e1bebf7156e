#pragma once

#include "widgets/ScriptEditor.h"

#include <QColor>
#include <QList>

class QPalette;

namespace trellick {

// What the line numbers and the current line are painted in, from the
// editor's palette, light or dark: the column a shade off the text's
// background, numbers muted but readable, the current one in full text
// colour, and the current line's band faint enough to keep every script
// colour readable on it.
struct LineColours {
    QColor column;
    QColor number;
    QColor currentNumber;
    QColor columnBand;
    QColor textBand;
    static LineColours of(const QPalette &palette);
};

// The editor of a whole script document: beside the text, a column of the
// document's line numbers, and the line the cursor is on set off by a
// faint band. Both are worked out from the text rows in view only, so they
// cost the same on a five-line file and on a 50 MB one.
//
// An editor showing a document through a DocumentView holds several lines
// in a text block and a very long line in several blocks; a number goes
// where a document line starts, never on a row that wraps or continues one.
class DocumentEditor : public ScriptEditor
{
    Q_OBJECT
public:
    explicit DocumentEditor(QWidget *parent = nullptr);

    void setLineNumbersShown(bool shown);
    bool lineNumbersShown() const { return m_shown; }
    // The column of numbers (`lineNumbers`), hidden while they are off.
    QWidget *lineNumberArea() const;

    // A number as the column shows it: 1-based line, top of its row in
    // viewport (and column) coordinates, and whether the cursor is on it.
    struct ShownNumber {
        int line;
        int top;
        bool current;
    };
    QList<ShownNumber> shownNumbers() const;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    class NumberColumn;

    // One row of text in view: a layout line of a block.
    struct Row {
        qreal top;
        qreal height;
        qreal ascent;
        int line;        // the document line it belongs to, from 1
        bool startsLine; // its first character starts that line
    };
    // The rows meeting the viewport's y range [top, bottom].
    QList<Row> rowsBetween(qreal top, qreal bottom) const;
    void paintNumbers(QPaintEvent *event);
    int columnWidth() const;
    void fitColumn();
    void followCursor();

    NumberColumn *m_column;
    bool m_shown = true;
    int m_width = -1;       // the column's width as last laid out
    bool m_fitPending = false;
    int m_cursorLine = 0;   // the line the band was last drawn on
};

} // namespace trellick
