#pragma once

#include <QList>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace trellick {

// Colours console script lines so a long config reads at a glance. It only
// sets formats; the text is never touched.
class ScriptHighlighter : public QSyntaxHighlighter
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

    explicit ScriptHighlighter(QTextDocument *document);

    // Colours for text on this editor background (light or dark theme).
    void setBackground(const QColor &background);

    // The coloured parts of one line: `//` comments outside quotes, quoted
    // strings, the words bind, unbind and alias, and a known key name quoted
    // right after bind.
    static QList<Span> spans(QStringView line);

protected:
    void highlightBlock(const QString &text) override;

private:
    QTextCharFormat m_formats[4];
};

} // namespace trellick
