#pragma once

#include <QString>
#include <QStringView>

// Text the player typed goes into console lines as it is: the console has no
// escape character, so text it would split, cut or re-quote is refused
// instead of written. Each check returns the warning to show, or an empty
// string when the console reads the text exactly as typed.
namespace trellick::gate {

// Run bare by the bind, so one word, shorter than the limit.
QString aliasNameRefusal(QStringView name);
// Between the bind line's quotes, and one key name.
QString keyRefusal(QStringView key);
// After "say " in a quoted bind command or alias body, run bare when the key
// is pressed.
QString chatMessageRefusal(QStringView message);
// Between the quotes of a setting line; `label` is the field's caption
// without its colon.
QString settingValueRefusal(QStringView label, QStringView value);

} // namespace trellick::gate
