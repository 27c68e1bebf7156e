/*
 * Lists the radio messages offered in the drop-down. Each is paired with the console text that
 * opens one of three radio menus and picks an item there, and findRadioMessage finds a message by
 * its exact drop-down name through findEntry.
 */
#include "core/RadioCatalogue.h"

#include "core/CatalogueLookup.h"

namespace trellick {

const QList<RadioMessage> &radioMessages()
{
    // Two codes end in a blank; that blank has always been written into the
    // bind lines, so it stays.
    static const QList<RadioMessage> messages = {
        {QStringLiteral("Cover Me"), QStringLiteral("radio1; menuselect 1")},
        {QStringLiteral("You Take the Point"), QStringLiteral("radio1; menuselect 2")},
        {QStringLiteral("Hold This Position"), QStringLiteral("radio1; menuselect 3")},
        {QStringLiteral("Regroup Team"), QStringLiteral("radio1; menuselect 4")},
        {QStringLiteral("Follow Me"), QStringLiteral("radio1; menuselect 5")},
        {QStringLiteral("Go"), QStringLiteral("radio2; menuselect 1")},
        {QStringLiteral("Fall Back"), QStringLiteral("radio2; menuselect 2")},
        {QStringLiteral("Stick Together Team"), QStringLiteral("radio2; menuselect 3")},
        {QStringLiteral("Get in Position"), QStringLiteral("radio2; menuselect 4")},
        {QStringLiteral("Storm the Front"), QStringLiteral("radio2; menuselect 5")},
        {QStringLiteral("Report In"), QStringLiteral("radio2; menuselect 6")},
        {QStringLiteral("Affirmative/Roger"), QStringLiteral("radio3; menuselect 1")},
        {QStringLiteral("Enemy Spotted"), QStringLiteral("radio3; menuselect 2")},
        {QStringLiteral("Need Backup"), QStringLiteral("radio3; menuselect 3 ")},
        {QStringLiteral("Sector Clear"), QStringLiteral("radio3; menuselect 4 ")},
        {QStringLiteral("I'm in Position"), QStringLiteral("radio3; menuselect 5")},
        {QStringLiteral("Reporting In"), QStringLiteral("radio3; menuselect 6")},
        {QStringLiteral("She's gonna Blow!"), QStringLiteral("radio3; menuselect 7")},
        {QStringLiteral("Negative"), QStringLiteral("radio3; menuselect 8")},
    };
    return messages;
}

const RadioMessage *findRadioMessage(const QString &name)
{
    // Every name in the list is distinct, so an exact match picks out at most one message.
    return findEntry(radioMessages(), &RadioMessage::name, name);
}

} // namespace trellick
