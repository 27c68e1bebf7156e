#include "files/SettingsStore.h"

#include "files/FileAccess.h"
#include "widgets/Prompts.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSaveFile>
#include <QSettings>

namespace trellick {

namespace {
const QString Group = QStringLiteral("Options");

// QSettings reads the file as UTF-8 and writes back what it read, so a byte
// that is no UTF-8 would come back as U+FFFD at the next write of any key.
// The lines of the section that hold such bytes are therefore looked at in
// the file itself, and put back as they were after QSettings has written.
struct RawLine {
    QByteArray line;  // the whole line as in the file
    QByteArray value; // its value, unescaped
};

bool isUtf8(const QByteArray &bytes)
{
    return !hasRawBytes(pathFromNative(bytes));
}

QByteArray readSettingsFile(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The value as QSettings would give it, for the escapes a path can hold.
QByteArray unescape(QByteArray value)
{
    QByteArray out;
    bool quoted = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value.at(i);
        if (c == '"') {
            quoted = !quoted;
        } else if (c == '\\' && i + 1 < value.size()) {
            const char next = value.at(++i);
            switch (next) {
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            default: out += next; break;
            }
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray escape(const QByteArray &value)
{
    QByteArray out;
    bool quote = value.startsWith(' ') || value.endsWith(' ');
    for (const char c : value) {
        if (c == ';' || c == ',' || c == '=')
            quote = true;
        if (c == '\\' || c == '"')
            out += '\\';
        if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return quote ? '"' + out + '"' : out;
}

// The lines of the section, by key, whose bytes are no UTF-8.
QMap<QByteArray, RawLine> rawLines(const QByteArray &file)
{
    QMap<QByteArray, RawLine> found;
    if (isUtf8(file))
        return found;
    bool inGroup = false;
    for (QByteArray line : file.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith('[')) {
            inGroup = trimmed == '[' + Group.toLatin1() + ']';
            continue;
        }
        const qsizetype eq = trimmed.indexOf('=');
        if (!inGroup || eq <= 0 || isUtf8(trimmed))
            continue;
        found.insert(trimmed.left(eq).trimmed(), {line, unescape(trimmed.mid(eq + 1).trimmed())});
    }
    return found;
}

// Puts the given lines back in place of what QSettings wrote for their keys.
bool restoreLines(const QString &fileName, const QMap<QByteArray, QByteArray> &lines)
{
    QByteArray text = readSettingsFile(fileName);
    if (text.endsWith('\n'))
        text.chop(1);
    QList<QByteArray> out;
    QMap<QByteArray, QByteArray> pending = lines;
    bool inGroup = false;
    const auto closeGroup = [&] {
        if (!inGroup)
            return;
        // Keys that QSettings did not write go at the end of the section.
        qsizetype at = out.size();
        while (at > 0 && out.at(at - 1).trimmed().isEmpty())
            --at;
        for (const QByteArray &line : std::as_const(pending))
            out.insert(at++, line);
        pending.clear();
    };
    for (const QByteArray &line : text.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith('[')) {
            closeGroup();
            inGroup = trimmed == '[' + Group.toLatin1() + ']';
            out.append(line);
            continue;
        }
        const qsizetype eq = trimmed.indexOf('=');
        const QByteArray key = eq > 0 ? trimmed.left(eq).trimmed() : QByteArray();
        if (inGroup && pending.contains(key)) {
            out.append(pending.take(key));
            continue;
        }
        out.append(line);
    }
    closeGroup();
    if (!pending.isEmpty()) {
        out.append('[' + Group.toLatin1() + ']');
        for (const QByteArray &line : std::as_const(pending))
            out.append(line);
    }
    QSaveFile file(fileName);
    QString error;
    return file.open(QIODevice::WriteOnly) && writeAllBytes(file, out.join('\n') + '\n', error) && file.commit();
}
} // namespace

QString SettingsStore::value(const QString &key) const
{
    return value(Group, key);
}

void SettingsStore::setValue(const QString &key, const QString &value)
{
    setValue(Group, key, value);
}

QString SettingsStore::value(const QString &group, const QString &key) const
{
    QSettings settings(QStringLiteral("Trellick"), QStringLiteral("Trellick"));
    settings.beginGroup(group);
    const QString value = settings.value(key, QString()).toString();
    if (group != Group)
        return value;
    const auto raw = rawLines(readSettingsFile(settings.fileName()));
    const auto it = raw.constFind(key.toUtf8());
    return it == raw.cend() ? value : pathFromNative(it->value);
}

void SettingsStore::setValue(const QString &group, const QString &key, const QString &value)
{
    QSettings settings(QStringLiteral("Trellick"), QStringLiteral("Trellick"));
    const QString fileName = settings.fileName();
    const bool options = group == Group;
    QMap<QByteArray, QByteArray> keep;
    const auto raw = rawLines(readSettingsFile(fileName));
    for (auto it = raw.cbegin(); it != raw.cend(); ++it) {
        if (!options || it.key() != key.toUtf8())
            keep.insert(it.key(), it->line);
    }
    // A path that is no UTF-8 itself goes into the file as its bytes.
    const bool rawValue = options && hasRawBytes(value);
    if (rawValue)
        keep.insert(key.toUtf8(), key.toUtf8() + '=' + escape(nativePath(value)));

    settings.beginGroup(group);
    settings.setValue(key, rawValue ? QString() : value);
    settings.endGroup();
    settings.sync();
    bool stored = settings.status() == QSettings::NoError;
    if (stored && !keep.isEmpty())
        stored = restoreLines(fileName, keep);
    if (stored || m_toldFailure || !m_prompts)
        return;
    m_toldFailure = true;
    m_prompts->message(Prompts::Icon::Warning,
                       QStringLiteral("Trellick could not store its settings in \"%1\".\r\n\r\nThe options changed now "
                                      "hold until Trellick ends, and are lost then. Check that this file and its folder "
                                      "may be written, and that the file is not a folder.")
                           .arg(QDir::toNativeSeparators(fileName)));
}

} // namespace trellick
