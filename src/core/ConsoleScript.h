#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

// Reading console scripts the way the game's console does: lines, commands
// separated by ';' outside double quotes, "//" comments, quoted or bare words.
namespace trellick::console {

// One line of a document, without its line end (CRLF, LF or a lone CR).
struct Line {
    int number = 0; // from 1, as the editors count them
    QStringView text;
    bool ended = false; // followed by a line end
};

// The console refuses alias names this long or longer.
constexpr int AliasNameLimit = 32;

// The characters the console treats specially; every reading below is built
// on these.
inline bool isLineBreak(QChar c) { return c == u'\n' || c == u'\r'; }
inline bool isQuote(QChar c) { return c == u'"'; }
inline bool isSeparator(QChar c) { return c == u';'; }
inline bool isBlank(QChar c) { return c.isSpace(); }
inline bool startsComment(QStringView text, qsizetype i)
{
    return text[i] == u'/' && i + 1 < text.size() && text[i + 1] == u'/';
}

// Calls visit(const Line &) for every line, in order. A document that ends
// with a line end has no empty line after it; an empty document has none.
template<typename Visit>
void forEachLine(QStringView text, Visit &&visit)
{
    qsizetype start = 0;
    int number = 1;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (!isLineBreak(c))
            continue;
        visit(Line{number++, text.mid(start, i - start), true});
        if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        visit(Line{number, text.mid(start), false});
}

// True when a double quote opened on the line is never closed; quotes in a
// trailing "//" comment do not count.
bool hasUnbalancedQuotes(QStringView line);

// The commands of a line or of an alias body: split at ';' outside double
// quotes, trimmed, empty ones dropped, ending at a "//" comment.
QList<QStringView> splitCommands(QStringView text);

struct Token {
    QStringView text; // without its quotes
    bool quoted = false;
};
// The words of one command; a quoted word whose closing quote is missing
// runs to the end.
QList<Token> tokenize(QStringView command);

// Where text placed into a line stops being read as it was written: the
// first character that would end the line, end the command, start a
// comment, close or open a quote, or (for a word) split it in two.
enum class Placement {
    Word,       // a bare word run as a command, such as an alias name a key runs
    Argument,   // the bare rest of a command, such as a chat text after "say "
    Quoted,     // between the double quotes of a line, such as a setting's value
    QuotedWord, // a single name between double quotes, such as a key name
};
struct Break {
    enum Kind { None, LineBreak, Separator, Comment, Quote, Blank } kind = None;
    qsizetype position = -1;
};
Break firstBreak(QStringView text, Placement placement);

// What a command defines, if it is an alias or a bind line.
struct Definition {
    enum Kind { None, Alias, Bind } kind = None;
    QString name;    // alias name, or the key as written between the quotes
    QString command; // alias body or bound command, quotes removed
};
// `alias name "body"` (name quoted or bare) or `bind "key" "command"` (key
// quoted, as the tool writes and searches it); a bare remainder is joined
// with blanks like the console joins arguments.
Definition readDefinition(QStringView command);

// Aliases and keys are matched without regard to case, like the console.
inline QString nameKey(QStringView name) { return name.toString().toCaseFolded(); }

} // namespace trellick::console
