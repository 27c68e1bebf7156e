/*
 * Maps Qt key presses, mouse buttons and wheel turns to console key names. consoleKeyName tries
 * the named-key table first, then a printable key code, then the typed text. characterKey lowers
 * letters, moves shifted punctuation back onto its own key, and keeps the result only when
 * keyIndex finds it in the key vocabulary.
 */
#include "core/KeyNames.h"

#include "core/KeyVocabulary.h"

#include <QHash>

namespace trellick {

namespace {

// The shifted characters of a standard keyboard and the key each sits on.
constexpr char16_t Shifted[] = u"!@#$%^&*()_+{}|:\"<>?~";
// Paired by position: Shifted[i] sits on Unshifted[i], for example '!' on '1' and '"' on '\''. The
// static_assert keeps the two the same length.
constexpr char16_t Unshifted[] = u"1234567890-=[]\\;',./`";
static_assert(sizeof(Shifted) == sizeof(Unshifted));

const QHash<int, QString> &namedKeys()
{
    // Built once, on the first call, as a function-local static.
    static const QHash<int, QString> keys = [] {
        static const std::pair<int, const char *> table[] = {
            {Qt::Key_Shift, "SHIFT"},       {Qt::Key_Tab, "TAB"},          {Qt::Key_Backtab, "TAB"},
            {Qt::Key_Escape, "ESCAPE"},     {Qt::Key_Return, "ENTER"},     {Qt::Key_Enter, "ENTER"},
            {Qt::Key_Backspace, "BACKSPACE"}, {Qt::Key_Control, "CTRL"},   {Qt::Key_Alt, "ALT"},
            {Qt::Key_AltGr, "ALT"},         {Qt::Key_Space, "SPACE"},      {Qt::Key_Up, "UPARROW"},
            {Qt::Key_Down, "DOWNARROW"},    {Qt::Key_Left, "LEFTARROW"},   {Qt::Key_Right, "RIGHTARROW"},
            {Qt::Key_Insert, "INS"},        {Qt::Key_Home, "HOME"},        {Qt::Key_PageUp, "PGUP"},
            {Qt::Key_PageDown, "PGDN"},     {Qt::Key_Delete, "DEL"},       {Qt::Key_End, "END"},
            {Qt::Key_Pause, "PAUSE"},
        };
        QHash<int, QString> h;
        for (const auto &[key, name] : table)
            h.insert(key, QString::fromLatin1(name));
        // Relies on Qt::Key_F1 to Qt::Key_F12 having consecutive codes.
        for (int f = 1; f <= 12; ++f)
            h.insert(Qt::Key_F1 + f - 1, QStringLiteral("F%1").arg(f));
        return h;
    }();
    return keys;
}

// A character's key: letters lowered, shifted punctuation put back on its
// own key; empty when the vocabulary has no such key.
QString characterKey(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        c = char16_t(c - u'A' + u'a');
    // The loop stops at the terminating null of Shifted.
    for (qsizetype i = 0; Shifted[i]; ++i) {
        if (Shifted[i] == c) {
            c = Unshifted[i];
            break;
        }
    }
    const QString name(QChar{c});
    // Example: 'A' gives "a" and '?' gives "/". Either is returned only if the vocabulary has it,
    // else an empty string.
    return keyIndex(name) >= 0 ? name : QString();
}

} // namespace

QString consoleKeyName(int key, QStringView text)
{
    const QString named = namedKeys().value(key);
    if (!named.isEmpty())
        return named;
    // Qt gives a printable key the code of its character.
    if (key > 0x20 && key < 0x7f)
        return characterKey(char16_t(key));
    // For codes outside that range the single typed character is used, and longer or empty text
    // gives no name.
    if (text.size() == 1)
        return characterKey(text.front().unicode());
    return {};
}

QString consoleMouseName(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return QStringLiteral("MOUSE1");
    case Qt::RightButton: return QStringLiteral("MOUSE2");
    case Qt::MiddleButton: return QStringLiteral("MOUSE3");
    default: return {};
    }
}

QString consoleWheelName(int angleDelta)
{
    // Only the sign of the delta counts; its size is ignored, and zero gives no name.
    if (angleDelta > 0)
        return QStringLiteral("MWHEELUP");
    if (angleDelta < 0)
        return QStringLiteral("MWHEELDOWN");
    return {};
}

} // namespace trellick
