#pragma once

#include "core/InsertComposer.h"
#include "core/KeyExplainer.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace trellick {

// Shows a piece of document text with its line ends made visible: "¶" for a
// CR LF, "␍" for a lone CR and "␊" for a lone LF, each followed by a break.
QString withVisibleLineEnds(QStringView text);

// What an insert plan would write, one headed section per place
// ("[autoexec.cfg, at the top]", "[autoexec.cfg, at the end]",
// "[config.cfg, at the end]"); empty when it writes nothing.
QString insertPreviewText(const InsertPlan &plan);

// Why a plan writes nothing: the warning it would show, or for a plain beep
// that the choices are not complete yet. Empty when it writes something.
QString insertRefusalReason(const InsertPlan &plan);

// What the game runs for the key the plan binds, once the plan is written
// into an autoexec document that now reads `autoexec`: aliases expanded,
// on one line ("In the game, pressing "j" runs: say gg"). Empty when the plan
// binds no key.
QString insertKeyRunsText(const InsertPlan &plan, QStringView autoexec);
// The same with the aliases of the autoexec document before the insert
// already read (they change far less often than the choices).
QString insertKeyRunsText(const InsertPlan &plan, const AliasTable &autoexecAliases);
// Step by step, as the key explainer describes it.
QStringList insertKeyRunsDetail(const InsertPlan &plan, const AliasTable &autoexecAliases);

} // namespace trellick
