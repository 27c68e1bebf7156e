#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTextCharFormat>

class QPlainTextEdit;
class QTextBlock;

namespace trellick {

// Colours console script lines so a long config reads at a glance. It only
// sets formats; the text is never touched. Blocks are coloured when they are
// first painted and again when they change, so opening a large file colours
// only the screenful shown.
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
    void colour(QTextBlock block);
    void onContentsChange(int position, int removed, int added);

    QPointer<QPlainTextEdit> m_editor;
    QTextCharFormat m_formats[4];
    bool m_colouring = false;
};

} // namespace trellick
