#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace trellick::bench {

// About 5 MB of config, made at run time: binds, settings and comments with
// CRLF line ends.
inline QString bigConfig()
{
    constexpr qsizetype Bytes = 5 * 1024 * 1024;
    QString text;
    text.reserve(Bytes / 2 + 256);
    int i = 0;
    while (text.size() < Bytes / 2) {
        text += QStringLiteral("bind \"MOUSE%1\" \"+attack; say_team line %2\"\r\n").arg(i % 3 + 1).arg(i);
        text += QStringLiteral("// comment %1 with some words in it\r\nsensitivity \"%1\"\r\n").arg(i);
        ++i;
    }
    return text;
}

// A 5 MB file on disk: the same lines repeated until the bytes reach 5 MB.
inline bool writeBigFile(const QString &path)
{
    const QByteArray half = bigConfig().toUtf8();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    qint64 written = 0;
    while (written < 5 * 1024 * 1024)
        written += file.write(half);
    return file.resize(5 * 1024 * 1024) && file.flush();
}

} // namespace trellick::bench
