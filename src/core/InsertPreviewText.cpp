/*
 * Builds text previews of an insert plan: what goes where, why nothing would be written, and what
 * the bound key would run. Previews read only the plan's joined texts (autoexecFront,
 * autoexecBack, configBack). For the key preview they merge the plan's alias definitions with
 * those already in the autoexec document, then hand the bound key and the config text to
 * explainKey.
 */
#include "core/InsertPreviewText.h"


namespace trellick {

namespace {
const QString Pilcrow = QStringLiteral("\u00b6");
const QString CrSign = QStringLiteral("\u240d");
const QString LfSign = QStringLiteral("\u240a");
} // namespace

// Example: "a\r\nb\n" becomes "a¶\nb␊\n", then loses its final break to give "a¶\nb␊". The reserve
// adds an eighth for the marks.
QString withVisibleLineEnds(QStringView text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // The CR LF pair is tested before a lone CR so that the pair shows as one mark; ++i then
        // skips the LF.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            out += Pilcrow;
            ++i;
        } else if (c == u'\r') {
            out += CrSign;
        } else if (c == u'\n') {
            out += LfSign;
        } else {
            out += c;
            // Ordinary characters skip the break that is appended after every line-end mark.
            continue;
        }
        out += u'\n';
    }
    // The break after the last line end would only show as an empty line.
    if (out.endsWith(u'\n'))
        out.chop(1);
    return out;
}

QString insertPreviewText(const InsertPlan &plan)
{
    // Fixed order: autoexec top, autoexec end, config end. Sections with empty text are left out,
    // and sections are joined with a newline.
    const std::pair<QString, QString> sections[] = {
        {QStringLiteral("[autoexec.cfg, at the top]"), plan.autoexecFront()},
        {QStringLiteral("[autoexec.cfg, at the end]"), plan.autoexecBack()},
        {QStringLiteral("[config.cfg, at the end]"), plan.configBack()},
    };
    QStringList parts;
    for (const auto &[heading, text] : sections) {
        if (!text.isEmpty())
            parts << heading + u'\n' + withVisibleLineEnds(text);
    }
    return parts.join(u'\n');
}

// A plan that writes anything gives an empty reason. Otherwise the first Warning action wins, and
// a plan with only beeps gets the not-complete message.
QString insertRefusalReason(const InsertPlan &plan)
{
    if (!plan.autoexecFront().isEmpty() || !plan.autoexecBack().isEmpty() || !plan.configBack().isEmpty())
        return {};
    for (const InsertAction &action : plan.actions) {
        if (action.type == InsertAction::Warning)
            return QStringLiteral("Nothing would be inserted: ") + action.text;
    }
    return QStringLiteral("Nothing would be inserted yet: the choices are not complete.");
}

namespace {

// Both a bound key and config text are needed. Otherwise the default explanation is returned, with
// bound false.
KeyExplanation explainPlannedKey(const InsertPlan &plan, const AliasTable &autoexecAliases)
{
    if (plan.boundKey.isEmpty() || plan.configBack().isEmpty())
        return {};
    // The new bind line comes last, so it is the one that counts; only the
    // written text needs reading for it. Aliases are read in the order of the
    // autoexec document once written: a later definition wins, so an older
    // one further down beats the new alias at the top.
    AliasTable aliases = aliasDefinitions(plan.autoexecFront());
    // QHash::insert replaces existing names, so the merge order (new top text, then existing
    // aliases, then new end text) makes later definitions win. That is the document order after
    // the write.
    aliases.insert(autoexecAliases);
    aliases.insert(aliasDefinitions(plan.autoexecBack()));
    return explainKey(plan.boundKey, plan.configBack(), aliases);
}

// Alias steps are dropped because the commands of their bodies follow them. Example: bind "j"
// "greet" with alias greet "say gg" gives the steps Alias greet and Command say gg, which flatten
// to "say gg".
QString flattened(const QList<ExpansionStep> &steps)
{
    QStringList parts;
    for (const ExpansionStep &step : steps) {
        switch (step.kind) {
        case ExpansionStep::Command: parts << step.text; break;
        case ExpansionStep::Alias: break;
        case ExpansionStep::Cycle: parts << step.text + QStringLiteral(" (loop, not followed)"); break;
        case ExpansionStep::TooDeep: parts << step.text + QStringLiteral(" (too deep, not followed)"); break;
        case ExpansionStep::Truncated: parts << QStringLiteral("..."); break;
        }
    }
    return parts.join(QStringLiteral("; "));
}

} // namespace

// Reads the autoexec aliases on every call; the table overload lets a caller read them once and
// reuse them.
QString insertKeyRunsText(const InsertPlan &plan, QStringView autoexec)
{
    return insertKeyRunsText(plan, aliasDefinitions(autoexec));
}

QString insertKeyRunsText(const InsertPlan &plan, const AliasTable &autoexecAliases)
{
    const KeyExplanation explanation = explainPlannedKey(plan, autoexecAliases);
    if (!explanation.bound)
        return {};
    // The release part is added only when the bound command starts with '+'.
    QString out = QStringLiteral("In the game, pressing \"%1\" runs: %2").arg(plan.boundKey, flattened(explanation.press));
    if (!explanation.releaseCommand.isEmpty())
        out += QStringLiteral("; releasing it runs: %1").arg(flattened(explanation.release));
    return out;
}

QStringList insertKeyRunsDetail(const InsertPlan &plan, const AliasTable &autoexecAliases)
{
    const KeyExplanation explanation = explainPlannedKey(plan, autoexecAliases);
    if (!explanation.bound)
        return {};
    return describeExplanation(plan.boundKey, explanation);
}

} // namespace trellick
