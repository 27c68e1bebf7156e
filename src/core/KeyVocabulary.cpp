/*
 * Defines the 83 keys the tool knows, with their console names and map shapes, and works out which
 * of them a config text binds. buildVocabulary fixes the key order once. exactIndex maps each
 * exact name to its position, and foldedIndex holds the case-folded names for scanBoundKeys, which
 * walks the text once with a Horspool skip and sets one BoundKeys bit per key it finds.
 * freeKeyList then walks refreshKeyOrder and keeps the names whose bit is unset, so the drop-down
 * order is kept apart from the vocabulary order. All tables are function-local statics, built on
 * first call and only read after that.
 */
#include "core/KeyVocabulary.h"

#include <QHash>

#include <algorithm>
#include <array>

namespace trellick {

namespace {

// Appends in groups so that each key's index is fixed: letters 0 to 25, digits 26 to 35, the
// eleven punctuation keys 36 to 46, the eight modifier and editing keys 47 to 54, F1 to F12 at 55
// to 66, and the sixteen named keys 67 to 82, which makes 83 in all, as the assert checks against
// KeyCount.
QList<KeyInfo> buildVocabulary()
{
    QList<KeyInfo> keys;
    for (char c = 'a'; c <= 'z'; ++c)
        keys.append({QString(QChar(c)), {QStringLiteral("key") + QChar(c)}});
    static const char *const digitShapes[] = {"zero", "one", "two", "three", "four",
                                              "five", "six", "seven", "eight", "nine"};
    for (int d = 0; d <= 9; ++d)
        keys.append({QString::number(d), {QString::fromLatin1(digitShapes[d])}});
    static const std::pair<const char *, const char *> punctuation[] = {
        {"'", "atsign"}, {",", "comma"}, {"-", "minus"}, {".", "fullstop"},
        {"/", "forwardslash"}, {";", "semicolon"}, {"=", "plus"}, {"[", "leftbracket"},
        {"\\", "hash"}, {"]", "rightbracket"}, {"`", "tilda"}};
    for (const auto &[name, shape] : punctuation)
        keys.append({QString::fromLatin1(name), {QString::fromLatin1(shape)}});

    // SHIFT, ENTER, CTRL and ALT carry two shapes each; every other key has one.
    keys.append({QStringLiteral("SHIFT"), {QStringLiteral("shift"), QStringLiteral("shift2")}});
    keys.append({QStringLiteral("TAB"), {QStringLiteral("tab")}});
    keys.append({QStringLiteral("ESCAPE"), {QStringLiteral("escape")}});
    keys.append({QStringLiteral("ENTER"), {QStringLiteral("enter1"), QStringLiteral("enter2")}});
    keys.append({QStringLiteral("BACKSPACE"), {QStringLiteral("backspace")}});
    keys.append({QStringLiteral("CTRL"), {QStringLiteral("ctrl"), QStringLiteral("ctrl2")}});
    keys.append({QStringLiteral("ALT"), {QStringLiteral("alt"), QStringLiteral("alt2")}});
    keys.append({QStringLiteral("SPACE"), {QStringLiteral("space")}});
    for (int f = 1; f <= 12; ++f)
        keys.append({QStringLiteral("F%1").arg(f), {QStringLiteral("f%1").arg(f)}});
    static const std::pair<const char *, const char *> named[] = {
        {"UPARROW", "uparrow"}, {"DOWNARROW", "downarrow"}, {"LEFTARROW", "leftarrow"},
        {"RIGHTARROW", "rightarrow"}, {"MOUSE1", "mouse1"}, {"MOUSE2", "mouse2"},
        {"MOUSE3", "mouse3"}, {"MWHEELUP", "wheelup"}, {"MWHEELDOWN", "wheeldown"},
        {"INS", "insert"}, {"HOME", "home"}, {"PGUP", "pgup"}, {"PGDN", "pgdown"},
        {"DEL", "delete"}, {"END", "end"}, {"PAUSE", "pause"}};
    for (const auto &[name, shape] : named)
        keys.append({QString::fromLatin1(name), {QString::fromLatin1(shape)}});
    Q_ASSERT(keys.size() == KeyCount);
    return keys;
}

// Built on first use from keyVocabulary(); the lookup goes by exact spelling, so "a" gives 0 while
// "A" is not found.
const QHash<QString, int> &exactIndex()
{
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        const auto &keys = keyVocabulary();
        for (int i = 0; i < keys.size(); ++i)
            h.insert(keys[i].name, i);
        return h;
    }();
    return index;
}

// Folded key names grouped by their first character, for the refresh's
// lookup of every name it meets (names starting outside ASCII are no keys).
struct FoldedIndex {
    std::array<QList<std::pair<QString, int>>, 128> byFirst;
    // Linear search within one first-character bucket, which holds few names (the 's' bucket holds
    // "s", "shift" and "space"); it reads name[0], so the caller must pass a len of at least 1.
    int find(const char16_t *name, qsizetype len) const
    {
        // A first unit outside ASCII can match no key, since every key name starts in ASCII, and
        // it would also index past the 128 buckets.
        if (name[0] >= 128)
            return -1;
        for (const auto &[folded, key] : byFirst[name[0]]) {
            // Compares UTF-16 units directly, so name must already be folded the same way as the
            // stored names.
            if (folded.size() == len && std::equal(name, name + len, reinterpret_cast<const char16_t *>(folded.data())))
                return key;
        }
        return -1;
    }
};

const FoldedIndex &foldedIndex()
{
    static const FoldedIndex index = [] {
        FoldedIndex f;
        const auto &keys = keyVocabulary();
        for (int i = 0; i < keys.size(); ++i) {
            const QString folded = keys[i].name.toCaseFolded();
            // Every vocabulary name starts with an ASCII character, so the bucket index stays
            // within 0 to 127.
            f.byFirst[folded[0].unicode()].append({folded, i});
        }
        return f;
    }();
    return index;
}

// The same folding QString's case-insensitive search applies, with a short
// way for ASCII, which is nearly all of a config.
inline char16_t fold(char16_t c)
{
    // For ASCII only A to Z change, by +32, e.g. 'F' (70) becomes 'f' (102); other units go
    // through Qt's single-unit case folding.
    if (c < 128)
        return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    return char16_t(QChar::toCaseFolded(char32_t(c)));
}

// Sizes the name buffer in scanBoundKeys; a quoted name longer than this is read only up to ten
// units and then left unmatched.
constexpr qsizetype LongestKeyName = 10; // "RIGHTARROW", "MWHEELDOWN"

} // namespace

const QList<KeyInfo> &keyVocabulary()
{
    // Built once, so the indices handed out by keyIndex and used by BoundKeys stay the same for
    // the whole run.
    static const QList<KeyInfo> keys = buildVocabulary();
    return keys;
}

int keyIndex(QStringView name)
{
    return exactIndex().value(name.toString(), -1);
}

const QStringList &startupKeyList()
{
    // Holds INS, HOME, PGDN, PGUP, END and PAUSE twice each, which is where the repeats in its 87
    // entries come from.
    static const QStringList list = [] {
        QStringList l;
        for (char c = 'a'; c <= 'z'; ++c)
            l << QString(QChar(c));
        for (int d = 0; d <= 9; ++d)
            l << QString::number(d);
        l << QStringLiteral("\\") << QStringLiteral("[") << QStringLiteral("]") << QStringLiteral(";")
          << QStringLiteral("'") << QStringLiteral(",") << QStringLiteral(".") << QStringLiteral("/")
          << QStringLiteral("`") << QStringLiteral("-") << QStringLiteral("=");
        for (int f = 1; f <= 12; ++f)
            l << QStringLiteral("F%1").arg(f);
        l << QStringLiteral("UPARROW") << QStringLiteral("DOWNARROW") << QStringLiteral("LEFTARROW")
          << QStringLiteral("RIGHTARROW") << QStringLiteral("ALT") << QStringLiteral("CTRL")
          << QStringLiteral("SHIFT") << QStringLiteral("INS") << QStringLiteral("PGDN")
          << QStringLiteral("PGUP") << QStringLiteral("HOME") << QStringLiteral("END")
          << QStringLiteral("MOUSE1") << QStringLiteral("MOUSE2") << QStringLiteral("MOUSE3")
          << QStringLiteral("MWHEELDOWN") << QStringLiteral("MWHEELUP") << QStringLiteral("PAUSE")
          << QStringLiteral("ENTER") << QStringLiteral("BACKSPACE") << QStringLiteral("ESCAPE")
          << QStringLiteral("INS") << QStringLiteral("HOME") << QStringLiteral("PGDN")
          << QStringLiteral("PGUP") << QStringLiteral("DEL") << QStringLiteral("END")
          << QStringLiteral("PAUSE");
        return l;
    }();
    return list;
}

const QStringList &refreshKeyOrder()
{
    // Holds the same 83 names as keyVocabulary() but in another order: digits 1 to 9 come before
    // 0, and the modifiers, SPACE and TAB come after the mouse keys.
    static const QStringList list = [] {
        QStringList l;
        for (char c = 'a'; c <= 'z'; ++c)
            l << QString(QChar(c));
        for (int d = 1; d <= 9; ++d)
            l << QString::number(d);
        l << QStringLiteral("0");
        l << QStringLiteral("'") << QStringLiteral(",") << QStringLiteral("-") << QStringLiteral(".")
          << QStringLiteral("/") << QStringLiteral(";") << QStringLiteral("=") << QStringLiteral("[")
          << QStringLiteral("\\") << QStringLiteral("]") << QStringLiteral("`");
        for (int f = 1; f <= 12; ++f)
            l << QStringLiteral("F%1").arg(f);
        l << QStringLiteral("UPARROW") << QStringLiteral("DOWNARROW") << QStringLiteral("LEFTARROW")
          << QStringLiteral("RIGHTARROW") << QStringLiteral("MOUSE1") << QStringLiteral("MOUSE2")
          << QStringLiteral("MOUSE3") << QStringLiteral("MWHEELUP") << QStringLiteral("MWHEELDOWN")
          << QStringLiteral("SHIFT") << QStringLiteral("CTRL") << QStringLiteral("ALT")
          << QStringLiteral("SPACE") << QStringLiteral("TAB") << QStringLiteral("ESCAPE")
          << QStringLiteral("ENTER") << QStringLiteral("BACKSPACE") << QStringLiteral("INS")
          << QStringLiteral("HOME") << QStringLiteral("PGUP") << QStringLiteral("PGDN")
          << QStringLiteral("DEL") << QStringLiteral("END") << QStringLiteral("PAUSE");
        Q_ASSERT(l.size() == KeyCount);
        return l;
    }();
    return list;
}

bool BoundKeys::isBound(QStringView name) const
{
    // Goes by exact spelling: a name keyIndex does not know, such as "space" in lower case, counts
    // as unbound rather than failing.
    const int i = keyIndex(name);
    return i >= 0 && isBound(i);
}

BoundKeys computeBoundKeys(QStringView config)
{
    BoundKeys bound;
    // Scanning from 0 to the full size covers every `bind "` in the text in one call.
    scanBoundKeys(config, 0, config.size(), bound);
    return bound;
}

qsizetype scanBoundKeys(QStringView config, qsizetype from, qsizetype to, BoundKeys &bound)
{
    // One pass over the text whatever the number of keys: find each `bind "`
    // (ignoring case, as a single key lookup would) with a Horspool skip over
    // the text, then read the name up to the closing quote. No character
    // outside ASCII folds to a letter of "bind", so the skip table can work
    // on ASCII alone; the name itself is folded fully.
    static constexpr char16_t prefix[] = u"bind \"";
    // Length of the prefix without its terminating null.
    constexpr qsizetype m = 6;
    const auto &index = foldedIndex();
    const char16_t *p = reinterpret_cast<const char16_t *>(config.data());
    const qsizetype n = config.size();
    // Horspool shift for the window's last unit: the window slides until the rightmost earlier
    // copy of that character in the prefix lines up under it. A last unit of 'n' (prefix index 2)
    // moves the window by 3; any character not among the first five prefix units, and any
    // non-ASCII unit, moves it the full 6.
    auto skip = [](char16_t c) -> qsizetype {
        switch (c < 128 ? ((c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c) : 0) {
        case u' ': return 1;
        case u'd': return 2;
        case u'n': return 3;
        case u'i': return 4;
        case u'b': return 5;
        default: return 6;
        }
    };
    std::array<char16_t, LongestKeyName> name{};
    // A negative from is clamped to 0; the loop stops once a window would begin at to or later, or
    // would run past the text's end.
    qsizetype i = qMax<qsizetype>(from, 0);
    while (i < to && i + m <= n) {
        const char16_t last = p[i + m - 1];
        // Only a window ending in '"' can be a match, since the prefix ends with it.
        if (last != u'"') {
            i += skip(last);
            continue;
        }
        qsizetype k = 0;
        // Checks the five units before the quote after folding them, so "BIND \"" and "Bind \""
        // match as well.
        while (k < m - 1 && fold(p[i + k]) == prefix[k])
            ++k;
        if (k == m - 1) {
            qsizetype len = 0;
            qsizetype j = i + m;
            // Reads and folds the name until the closing quote, the text's end or the ten-unit
            // cap, whichever comes first.
            while (j < n && p[j] != u'"' && len < LongestKeyName)
                name[std::size_t(len++)] = fold(p[j++]);
            // Requires a closing quote right after the name and a name that is not empty: `bind
            // ""`, a name cut off by the text's end and a name of more than ten units all add
            // nothing.
            if (j < n && p[j] == u'"' && len > 0) {
                const int key = index.find(name.data(), len);
                if (key >= 0)
                    bound.setBound(key);
            }
        }
        // A match starting at any of the next five positions would need a letter of "bind " where
        // the text holds this quote, so none of those positions can match.
        i += 6; // '"' occurs in the prefix only as its last character
    }
    // The loop can leave i up to five units past to; once no full window fits, n is returned
    // instead, e.g. n = 20 with i = 16 gives 20, so the caller knows the text is done.
    return i + m <= n ? i : n;
}

QStringList freeKeyList(const BoundKeys &bound)
{
    QStringList free;
    // Walks refreshKeyOrder so the free list comes out in drop-down order; each name there is
    // spelled as in the vocabulary, so every lookup finds its key.
    for (const QString &name : refreshKeyOrder()) {
        if (!bound.isBound(name))
            free << name;
    }
    return free;
}

} // namespace trellick
