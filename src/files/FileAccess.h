#pragma once

#include <QByteArray>
#include <QString>

namespace trellick {

// Whole-file reads and atomic whole-file writes. On failure `error` says why
// in words a user can act on.
bool readWholeFile(const QString &path, QByteArray &bytes, QString &error);
bool writeWholeFile(const QString &path, const QByteArray &bytes, QString &error);

// Whether two paths name the same file (also when it does not exist yet).
bool isSameFile(const QString &a, const QString &b);

} // namespace trellick
