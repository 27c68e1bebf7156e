#include "core/InsertPreviewText.h"

namespace trellick {

namespace {
const QString Pilcrow = QStringLiteral("\u00b6");
const QString CrSign = QStringLiteral("\u240d");
const QString LfSign = QStringLiteral("\u240a");
} // namespace

QString withVisibleLineEnds(QStringView text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            out += Pilcrow;
            ++i;
        } else if (c == u'\r') {
            out += CrSign;
        } else if (c == u'\n') {
            out += LfSign;
        } else {
            out += c;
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

} // namespace trellick
