#pragma once

#include <QList>
#include <QString>

namespace trellick {

// A ready-made multi-alias script: its title in the drop-down, the
// description shown for it, the press alias that the bind line runs (and the
// in-use check looks for), and the alias block written into the autoexec.
struct CustomScript {
    QString title;
    QString description;
    QString pressAlias;
    QString block;
};

const QList<CustomScript> &customScripts();
// The script with this exact title, or nullptr.
const CustomScript *findCustomScript(const QString &title);

} // namespace trellick
