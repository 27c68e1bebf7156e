/*
 * Builds each console line Trellick writes by plain concatenation of its parts with the quote and
 * line-end constants, so that every format is defined in one function. The alias and bind builders
 * share the heads `alias "name" "` and `bind "key" "`, and many end with the buy-menu tail from
 * shortSlotTail or longSlotTail. Each search key is the leading part of one of those heads, so a
 * caller can find the line a builder wrote.
 */
#include "core/LineFormats.h"

namespace trellick::lines {

QString shortSlotTail()
{
    QString tail;
    for (int i = 0; i < 8; ++i)
        tail += i == 0 ? QStringLiteral("wait; slot10") : QStringLiteral("; wait; slot10");
    return tail;
}

QString longSlotTail()
{
    return QStringLiteral("; ") + shortSlotTail();
}

QString WeaponFragments::joined() const
{
    // Plain concatenation with no separator added, so any "; " between codes has to come with the
    // fields themselves.
    return weapon + pistol + clip + clip2 + kevlar + conc + he + nv + nightvision;
}

QString chatCommand(const QString &directedCode, const QString &message)
{
    return directedCode + message;
}

static QString aliasHead(const QString &name)
{
    return QStringLiteral("alias ") + Q + name + Q + BQ;
}

QString aliasLine(const QString &name, const QString &weapons)
{
    return aliasHead(name) + weapons + shortSlotTail() + QB;
}

QString aliasChatLine(const QString &name, const QString &weapons, const QString &chat)
{
    // Inserts "menuselect 0; " between the weapon codes and the chat.
    return aliasHead(name) + weapons + QStringLiteral("menuselect 0; ") + chat + longSlotTail() + QB;
}

QString aliasRadioLine(const QString &name, const QString &weapons, const QString &radio)
{
    // Ends with a bare quote, where aliasLine and aliasChatLine end with a quote and a blank.
    return aliasHead(name) + weapons + radio + longSlotTail() + Q;
}

QString aliasChatRadioLine(const QString &name, const QString &weapons, const QString &chat, const QString &radio)
{
    return aliasHead(name) + weapons + chat + QStringLiteral("; ") + radio + longSlotTail() + Q;
}

QString aliasBindLine(const QString &key, const QString &name)
{
    // E.g. key "F1" and name "buy1" give: bind "F1" "buy1".
    return QStringLiteral("bind ") + Q + key + Q + QStringLiteral(" ") + Q + name + Q;
}

QString chatBindLine(const QString &key, const QString &chat)
{
    // The only bind builder here that ends in CRLF.
    return QStringLiteral("bind ") + Q + key + Q + BQ + chat + QB + CRLF;
}

QString radioBindLine(const QString &key, const QString &radio)
{
    return QStringLiteral("bind ") + Q + key + Q + BQ + radio + QB;
}

QString chatRadioBindLine(const QString &key, const QString &chat, const QString &radio)
{
    return QStringLiteral("bind ") + Q + key + Q + BQ + chat + QStringLiteral("; ") + radio + longSlotTail() + Q;
}

QString scriptBindLine(const QString &key, const QString &command)
{
    return QStringLiteral("bind ") + Q + key + Q + QStringLiteral(" ") + Q + command + Q;
}

QString settingLine(const QString &variable, const QString &value)
{
    // E.g. variable "rate" with value "3500" gives: rate "3500".
    return variable + QStringLiteral(" ") + Q + value + Q;
}

QString aliasSearchKey(const QString &name)
{
    return QStringLiteral("alias ") + Q + name + Q;
}

QString keySearchKey(const QString &key)
{
    return QStringLiteral("bind ") + Q + key + Q;
}

QString topPiece(const QString &aliasLine)
{
    return aliasLine + CRLF + CRLF;
}

QString lineEndedPiece(const QString &line)
{
    return line + CRLF;
}

QString afterCrlfPiece(const QString &line)
{
    return CRLF + line;
}

QString blockPiece(const QString &block)
{
    return block + CRLF;
}

} // namespace trellick::lines
