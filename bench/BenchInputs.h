#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace trellick::bench {

constexpr qsizetype MB = 1024 * 1024;

// `bytes` of config, made at run time: binds, settings and comments with
// CRLF line ends, cut to exactly that many characters (all ASCII, so as
// many bytes in the file).
inline QString bigConfig(qsizetype bytes = 5 * MB)
{
    QString text;
    text.reserve(bytes + 256);
    int i = 0;
    while (text.size() < bytes) {
        text += QStringLiteral("bind \"MOUSE%1\" \"+attack; say_team line %2\"\r\n").arg(i % 3 + 1).arg(i);
        text += QStringLiteral("// comment %1 with some words in it\r\nsensitivity \"%1\"\r\n").arg(i);
        ++i;
    }
    text.truncate(bytes);
    return text;
}

// One line of `bytes` characters without a line end: words of a say.
inline QString longLine(qsizetype bytes)
{
    QString text = QStringLiteral("alias long \"say");
    text.reserve(bytes);
    int i = 0;
    while (text.size() < bytes)
        text += QStringLiteral(" word%1;").arg(i++ % 1000);
    text.truncate(bytes);
    return text;
}

inline bool writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.size() && file.flush();
}

// A 5 MB config file on disk.
inline bool writeBigFile(const QString &path)
{
    return writeFile(path, bigConfig());
}

} // namespace trellick::bench
