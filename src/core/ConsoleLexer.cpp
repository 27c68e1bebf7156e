/*
 * Implements the lexeme reading the header declares: lexemeAt classifies the character at a
 * position and measures the run it starts, restOf measures the part of a lexeme begun in earlier
 * text, and lexemes collects a whole line. The two helpers in the unnamed namespace do all the
 * measuring for both.
 */
#include "core/ConsoleLexer.h"

namespace trellick::console {

namespace {

qsizetype endOfQuote(QStringView text, qsizetype from, bool &closed)
{
    // The search for the closing quote starts after the opening one; with none found the lexeme
    // runs to the end and `closed` is false.
    const qsizetype close = text.indexOf(u'"', from);
    closed = close >= 0;
    return closed ? close + 1 : text.size();
}

template<typename Belongs>
qsizetype endOfRun(QStringView text, qsizetype from, Belongs belongs)
{
    while (from < text.size() && belongs(text[from]))
        ++from;
    return from;
}

} // namespace

Lexeme lexemeAt(QStringView text, qsizetype i)
{
    Q_ASSERT(i >= 0 && i < text.size());
    const QChar c = text[i];
    // Starts as a one-character Symbol, kept for any character no test below claims. The comment
    // test comes first, so `//` is a Comment while a single '/' stays a Symbol.
    Lexeme lexeme{Lexeme::Symbol, i, 1};
    if (startsComment(text, i)) {
        lexeme.kind = Lexeme::Comment;
        lexeme.length = text.size() - i;
    } else if (isQuote(c)) {
        lexeme.kind = Lexeme::Quoted;
        lexeme.length = endOfQuote(text, i + 1, lexeme.closed) - i;
    } else if (isSeparator(c)) {
        lexeme.kind = Lexeme::Separator;
    } else if (isBlank(c)) {
        lexeme.kind = Lexeme::Blank;
        lexeme.length = endOfRun(text, i, isBlank) - i;
    } else if (isNameChar(c)) {
        lexeme.kind = Lexeme::Name;
        lexeme.length = endOfRun(text, i, isNameChar) - i;
    }
    return lexeme;
}

Lexeme restOf(QStringView text, Lexeme::Kind kind)
{
    // A Comment, or any other kind, keeps the whole of `text` as its length.
    Lexeme rest{kind, 0, text.size()};
    if (kind == Lexeme::Quoted)
        rest.length = endOfQuote(text, 0, rest.closed);
    else if (kind == Lexeme::Name)
        rest.length = endOfRun(text, 0, isNameChar);
    return rest;
}

QList<Lexeme> lexemes(QStringView line)
{
    QList<Lexeme> out;
    // Lexemes follow one another without gaps, so their lengths add up to the length of the line.
    forEachLexeme(line, [&](const Lexeme &lexeme) { out.append(lexeme); });
    return out;
}

} // namespace trellick::console
