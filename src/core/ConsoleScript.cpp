#include "core/ConsoleScript.h"

namespace trellick::console {

namespace {
bool startsComment(QStringView text, qsizetype i)
{
    return text[i] == u'/' && i + 1 < text.size() && text[i + 1] == u'/';
}
} // namespace

bool hasUnbalancedQuotes(QStringView line)
{
    bool inQuote = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'"')
            inQuote = !inQuote;
        else if (!inQuote && startsComment(line, i))
            break;
    }
    return inQuote;
}

QList<QStringView> splitCommands(QStringView text)
{
    QList<QStringView> commands;
    bool inQuote = false;
    qsizetype start = 0;
    qsizetype i = 0;
    const auto take = [&](qsizetype end) {
        const QStringView command = text.mid(start, end - start).trimmed();
        if (!command.isEmpty())
            commands.append(command);
    };
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"') {
            inQuote = !inQuote;
        } else if (!inQuote && c == u';') {
            take(i);
            start = i + 1;
        } else if (!inQuote && startsComment(text, i)) {
            break;
        }
    }
    take(i);
    return commands;
}

QList<Token> tokenize(QStringView command)
{
    QList<Token> tokens;
    qsizetype i = 0;
    const qsizetype size = command.size();
    while (i < size) {
        if (command[i].isSpace()) {
            ++i;
            continue;
        }
        if (command[i] == u'"') {
            const qsizetype start = i + 1;
            qsizetype end = command.indexOf(u'"', start);
            if (end < 0)
                end = size;
            tokens.append({command.mid(start, end - start), true});
            i = end + 1;
        } else {
            const qsizetype start = i;
            while (i < size && !command[i].isSpace() && command[i] != u'"')
                ++i;
            tokens.append({command.mid(start, i - start), false});
        }
    }
    return tokens;
}

Definition readDefinition(QStringView command)
{
    const QList<Token> tokens = tokenize(command);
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
    def.command = rest.join(QLatin1Char(' '));
    return def;
}

} // namespace trellick::console
