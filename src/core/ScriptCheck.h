#pragma once

#include "core/ConsoleScript.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace trellick {

// Something in the scripts that the console will not take as the player
// probably meant it.
struct ScriptProblem {
    enum class Document { Autoexec, Config };
    Document document = Document::Autoexec;
    int line = 0; // from 1
    QString explanation;

    bool operator==(const ScriptProblem &other) const = default;
};

constexpr int AliasNameLimit = console::AliasNameLimit;

// Every problem in the two documents, autoexec first, each by line. One pass
// over each document.
QList<ScriptProblem> checkScripts(QStringView autoexec, QStringView config);

} // namespace trellick
