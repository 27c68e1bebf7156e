/*
 * Implements the readings of console text that the header declares: splitting a line into
 * commands, splitting a command into words, finding where inserted text would stop being read as
 * written, and reading alias and bind definitions. splitCommands and hasUnbalancedQuotes walk the
 * lexemes so they agree with the editors' colouring; tokenize and firstBreak scan the characters
 * directly.
 */
#include "core/ConsoleScript.h"

#include "core/ConsoleLexer.h"

namespace trellick::console {

bool hasUnbalancedQuotes(QStringView line)
{
    bool open = false;
    // Only the last lexeme decides: an unclosed quote runs to the end of the line and so is always
    // last, while a trailing comment, being last, leaves the answer false.
    forEachLexeme(line, [&](const Lexeme &lexeme) { open = lexeme.kind == Lexeme::Quoted && !lexeme.closed; });
    return open;
}

QList<QStringView> splitCommands(QStringView text)
{
    QList<QStringView> commands;
    qsizetype start = 0;
    qsizetype end = 0;
    // The stretch from start to end is trimmed; an empty or all-blank one, such as between `;;`,
    // is dropped.
    const auto take = [&] {
        const QStringView command = text.mid(start, end - start).trimmed();
        if (!command.isEmpty())
            commands.append(command);
    };
    forEachLexeme(text, [&](const Lexeme &lexeme) {
        if (lexeme.kind == Lexeme::Separator) {
            take();
            start = end = lexeme.end();
        } else if (lexeme.kind != Lexeme::Comment) {
            end = lexeme.end();
        }
    });
    take();
    return commands;
}

QList<Token> tokenize(QStringView command)
{
    QList<Token> tokens;
    qsizetype i = 0;
    const qsizetype size = command.size();
    // A quote starts a new word even without a blank before it: `a"b c"` gives the bare word a and
    // the quoted word "b c".
    while (i < size) {
        if (isBlank(command[i])) {
            ++i;
            continue;
        }
        if (isQuote(command[i])) {
            const qsizetype start = i + 1;
            qsizetype end = start;
            while (end < size && !isQuote(command[end]))
                ++end;
            tokens.append({command.mid(start, end - start), true});
            // Steps past the closing quote; when it is missing, i goes past the end and the loop
            // stops.
            i = end + 1;
        } else {
            const qsizetype start = i;
            while (i < size && !isBlank(command[i]) && !isQuote(command[i]))
                ++i;
            tokens.append({command.mid(start, i - start), false});
        }
    }
    return tokens;
}

Break firstBreak(QStringView text, Placement placement)
{
    // Bare text is also broken by ';' and "//"; a word, quoted or not, by any blank; Quoted
    // placement only by a line break or a quote.
    const bool bare = placement == Placement::Word || placement == Placement::Argument;
    const bool word = placement == Placement::Word || placement == Placement::QuotedWord;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isLineBreak(c))
            return {Break::LineBreak, i};
        if (isQuote(c))
            return {Break::Quote, i};
        if (bare && isSeparator(c))
            return {Break::Separator, i};
        if (bare && startsComment(text, i))
            return {Break::Comment, i};
        // A quoted name is one word to the line, but no key is named with a
        // blank in it.
        if (word && isBlank(c))
            return {Break::Blank, i};
    }
    return {};
}

Definition readDefinition(QStringView command)
{
    const QList<Token> tokens = tokenize(command);
    // Needs a verb and a name, and a quoted verb such as `"alias"` defines nothing.
    if (tokens.size() < 2 || tokens[0].quoted)
        return {};
    Definition def;
    if (tokens[0].text.compare(u"alias", Qt::CaseInsensitive) == 0)
        def.kind = Definition::Alias;
    else if (tokens[0].text.compare(u"bind", Qt::CaseInsensitive) == 0 && tokens[1].quoted)
        def.kind = Definition::Bind;
    else
        return {};
    def.name = tokens[1].text.toString();
    QStringList rest;
    for (qsizetype i = 2; i < tokens.size(); ++i)
        rest << tokens[i].text.toString();
    // Bare words after the name are joined with single blanks: `alias go +jump  wait` gives the
    // body "+jump wait", while a quoted body keeps its text, ';' included.
    def.command = rest.join(QLatin1Char(' '));
    return def;
}

} // namespace trellick::console
