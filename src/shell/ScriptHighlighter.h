#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTextCharFormat>

class QPlainTextEdit;
class QTextBlock;

namespace trellick {

class DocumentView;

// Colours console script lines so a long config reads at a glance. It only
// sets formats; the text is never touched. Blocks are coloured when they are
// first painted and again when they change, so opening a large file colours
// only the screenful shown.
//
// Colours follow the document's lines, not the editor's blocks: a block
// holds several lines (split by U+2028), and a very long line is spread
// over several blocks whose ends are not line ends. Each block keeps, as
// its user state, where the scan of its line stands at its end, so the
// next piece of the same line goes on from there.
class ScriptHighlighter : public QObject
{
    Q_OBJECT
public:
    enum class Kind { Comment, String, Keyword, KeyName };
    struct Span {
        qsizetype start;
        qsizetype length;
        Kind kind;
        bool operator==(const Span &) const = default;
    };

    explicit ScriptHighlighter(QPlainTextEdit *editor);

    // Colours for text on this editor background (light or dark theme).
    void setBackground(const QColor &background);

    // The coloured parts of one line: `//` comments outside quotes, quoted
    // strings, the words bind, unbind and alias, and a known key name quoted
    // right after bind.
    static QList<Span> spans(QStringView line);

    // Colours the blocks from the top of the editor's viewport to its bottom.
    void colourShownBlocks();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void colour(QTextBlock block, bool paint);
    void knowStartOf(const QTextBlock &block);
    bool endsInsideLine(const QTextBlock &block) const;
    bool followsView();
    void onContentsChange(int position, int removed, int added);
    void recolourChanged();

    QPointer<QPlainTextEdit> m_editor;
    // The document view whose own contentsChange handling runs before ours:
    // block ends are read from its map, which must be up to date by then.
    QPointer<DocumentView> m_view;
    QTextCharFormat m_formats[4];
    bool m_colouring = false;
    int m_changeFrom = -1; // a change still to recolour, in editor positions
    int m_changeTo = -1;
};

} // namespace trellick
