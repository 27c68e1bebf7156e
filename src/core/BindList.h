#pragma once

#include "core/KeyExplainer.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace trellick {

// One `bind "<key>" "<command>"` of a document, where it stands and what the
// key does, read the way the key explainer reads it.
struct BindEntry {
    QString key;          // as written between the quotes
    QString command;      // the bound command, quotes removed
    QString lineText;     // the whole line, without its line end
    int line = 0;         // from 1
    qsizetype lineStart = 0;    // document offset of the line
    qsizetype commandStart = 0; // offset of the bind command within the line
    qsizetype commandLength = 0;
    qsizetype keyStart = 0;     // offset of the key text within the line
    int commandsOnLine = 1;     // commands the line holds, the bind included
    QString press;        // what pressing runs, aliases resolved: the commands sent
    QString release;      // what releasing runs; empty for none
    int timesBound = 1;   // lines binding the same key (any case)
    int winningLine = 0;  // the line whose bind counts: the last one
};

// The commands a step list sends, in order, joined with "; "; an alias not
// followed is shown with the reason.
QString sentCommands(const QList<ExpansionStep> &steps);

// Every bind of `config` in document order, in one pass. Keys bound more
// than once carry their count and the winning line; press and release are
// left empty for resolveBind.
QList<BindEntry> listBinds(QStringView config);
// Fills in what pressing and releasing the entry's key runs.
void resolveBind(BindEntry &entry, const AliasTable &aliases);
// Both: every bind with the aliases of `autoexec` resolved.
QList<BindEntry> listBinds(QStringView config, QStringView autoexec);

} // namespace trellick
