#pragma once

#include "core/ConsoleScript.h"

#include <QList>
#include <QStringView>

// How one console line splits into lexemes. Commands, quotes and comments
// are found through this reading, and the editors colour by it, so a line is
// never coloured one way and run another.
namespace trellick::console {

// The characters of a command, alias or variable name such as +attack or
// cl_bob: letters, digits, '_', '+' and '-'.
inline bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'+' || c == u'-';
}

struct Lexeme {
    enum Kind {
        Blank,     // a run of blanks
        Name,      // a run of name characters
        Symbol,    // any other single character, such as '.' or '$'
        Quoted,    // a double-quoted string, quotes included
        Separator, // ';', which ends a command
        Comment,   // "//" and everything after it on the line
    };
    Kind kind = Blank;
    qsizetype start = 0;
    qsizetype length = 0;
    bool closed = true; // false for a Quoted one whose closing quote is missing

    qsizetype end() const { return start + length; }
    // A Quoted one's text between its quotes.
    QStringView inner(QStringView text) const { return text.mid(start + 1, length - (closed ? 2 : 1)); }
    bool operator==(const Lexeme &other) const = default;
};

// The lexeme that starts at `i`, which lies within `text`. An unclosed quote
// and a comment run to the end of `text`.
Lexeme lexemeAt(QStringView text, qsizetype i);

// The part in `text` of a Quoted, Name or Comment lexeme that began before
// it: up to and with the closing quote, as far as name characters go, or all
// of `text`. It starts at 0 and may be empty.
Lexeme restOf(QStringView text, Lexeme::Kind kind);

// Calls visit(const Lexeme &) for every lexeme of `line` in order; a comment
// is always the last.
template<typename Visit>
void forEachLexeme(QStringView line, Visit &&visit)
{
    for (qsizetype i = 0; i < line.size();) {
        const Lexeme lexeme = lexemeAt(line, i);
        visit(lexeme);
        i = lexeme.end();
    }
}

QList<Lexeme> lexemes(QStringView line);

} // namespace trellick::console
