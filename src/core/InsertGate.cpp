/*
 * Turns the first character that the console would break on into a warning for the player. Each
 * public check passes its text and a placement to refusal. refusal asks console::firstBreak for
 * the first breaking character and returns an empty string when there is none, which means the
 * text may be written. Otherwise the warning names the character and says what the console would
 * do with the rest. The alias-name check adds a length test that runs only when no break was
 * found.
 */
#include "core/InsertGate.h"

#include "core/ConsoleScript.h"

namespace trellick::gate {

namespace {

using console::Break;
using console::Placement;

// Names the breaking character for the warning. For Blank it reads text at found.position, so that
// position must index into the same text the break was found in. Example: a no-break space gives
// "a0", upper-cased to "A0", padded to "U+00A0".
QString characterName(QStringView text, const Break &found)
{
    switch (found.kind) {
    case Break::LineBreak: return QStringLiteral("a line break");
    case Break::Separator: return QStringLiteral("a semicolon (;)");
    case Break::Comment: return QStringLiteral("two slashes (//)");
    case Break::Quote: return QStringLiteral("a double quote (\")");
    case Break::Blank: {
        const QChar c = text[found.position];
        if (c == u' ')
            return QStringLiteral("a blank");
        if (c == u'\t')
            return QStringLiteral("a tab");
        return QStringLiteral("a blank character (U+%1)")
            .arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0'));
    }
    case Break::None: break;
    }
    return {};
}

// The Blank wording depends on placement. Inside a key's quotes no key name can hold a blank.
// Anywhere else a blank splits the text into words.
QString consequence(const Break &found, Placement placement)
{
    switch (found.kind) {
    case Break::LineBreak:
        return QStringLiteral("the console would end the line there and read the rest as a line of its own");
    case Break::Separator:
        return QStringLiteral("the console would end the command there and run the rest as a command of its own");
    case Break::Comment:
        return QStringLiteral("the console would take the rest of the line from there as a comment and drop it");
    case Break::Quote:
        return QStringLiteral("the console has no escape character, so the quote would end the quoted text there "
                              "and the rest would be read as separate words or commands");
    case Break::Blank:
        return placement == Placement::QuotedWord
                   ? QStringLiteral("no key name has one, so the console would not know the key")
                   : QStringLiteral("the console would split the name there into separate words and run only "
                                    "the first");
    case Break::None: break;
    }
    return {};
}

// An empty result means firstBreak found nothing, and callers read empty as accepted.
QString refusal(const QString &subject, QStringView text, Placement placement)
{
    const Break found = console::firstBreak(text, placement);
    if (found.kind == Break::None)
        return {};
    return QStringLiteral("%1 contains %2: %3. Nothing has been inserted.")
        .arg(subject, characterName(text, found), consequence(found, placement));
}

} // namespace

// The length test runs only when no break was found, so a name that has both a blank and too many
// characters reports the blank. The comparison is ">=", so a name exactly at AliasNameLimit is
// refused.
QString aliasNameRefusal(QStringView name)
{
    QString out = refusal(QStringLiteral("The alias name"), name, Placement::Word);
    if (out.isEmpty() && name.size() >= console::AliasNameLimit)
        out = QStringLiteral("The alias name has %1 characters: the console refuses alias names of %2 characters "
                             "or more, so the alias would never be defined. Nothing has been inserted.")
                  .arg(name.size())
                  .arg(console::AliasNameLimit);
    return out;
}

// QuotedWord placement, so a blank is reported with the unknown-key wording.
QString keyRefusal(QStringView key)
{
    return refusal(QStringLiteral("The key"), key, Placement::QuotedWord);
}

// Argument placement: the message follows "say ", so its blanks are not refused here.
QString chatMessageRefusal(QStringView message)
{
    return refusal(QStringLiteral("The chat message"), message, Placement::Argument);
}

// Quoted placement, with the caption put into the subject, for example "The rate value".
QString settingValueRefusal(QStringView label, QStringView value)
{
    return refusal(QStringLiteral("The %1 value").arg(label), value, Placement::Quoted);
}

} // namespace trellick::gate
