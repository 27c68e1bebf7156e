#include "core/ScriptDocument.h"

namespace trellick {

ScriptDocument::ScriptDocument(QObject *parent) : QObject(parent) {}

namespace {
// CR LF pairs whose CR is at [from, to) in `text`.
qsizetype pairsIn(QStringView text, qsizetype from, qsizetype to)
{
    qsizetype pairs = 0;
    for (qsizetype i = qMax<qsizetype>(from, 0), end = qMin(to, text.size() - 1); i < end; ++i)
        pairs += text[i] == u'\r' && text[i + 1] == u'\n';
    return pairs;
}
} // namespace

void ScriptDocument::replaceRange(qsizetype position, qsizetype removed, const QString &inserted)
{
    // A pair may be made or broken just outside the range, so one more
    // character is looked at on either side.
    const QStringView gone = QStringView(m_text).mid(position, removed);
    m_crs -= gone.count(u'\r');
    m_lfs -= gone.count(u'\n');
    m_crlfs -= pairsIn(m_text, position - 1, position + removed + 1);
    m_saved.replace(m_text, position, removed, inserted);
    m_crs += inserted.count(u'\r');
    m_lfs += inserted.count(u'\n');
    m_crlfs += pairsIn(m_text, position - 1, position + inserted.size() + 1);
    if (m_crs > 0)
        m_lineEnd = LineEnd::CrLf;
    else if (m_lfs > 0)
        m_lineEnd = LineEnd::Lf;
}

LineEndCount countLineEnds(QStringView text)
{
    // One pass for all, over plain code units.
    LineEndCount count;
    const char16_t *p = text.utf16();
    const char16_t *const end = p + text.size();
    char16_t before = 0;
    for (; p != end; before = *p++) {
        count.crs += *p == u'\r';
        count.lfs += *p == u'\n';
        count.crlfs += *p == u'\n' && before == u'\r';
    }
    return count;
}

void ScriptDocument::setText(const QString &text)
{
    if (text != m_text)
        replaceText(text, trellick::countLineEnds(text));
}

void ScriptDocument::setText(const QString &text, LineEndCount counted)
{
    if (text != m_text)
        replaceText(text, counted);
}

void ScriptDocument::replaceText(const QString &text, LineEndCount counted)
{
    QString saved = savedText();
    m_text = text;
    m_saved.setSaved(m_text, saved);
    saved.clear(); // only the part unlike the new text stays
    m_crs = counted.crs;
    m_lfs = counted.lfs;
    m_crlfs = counted.crlfs;
    // A text of a single line tells no style: CRLF, whatever came before.
    m_lineEnd = m_crs == 0 && m_lfs > 0 ? LineEnd::Lf : LineEnd::CrLf;
    emit edited(TextChange{TextChange::Reset, 0, 0, {}});
    emit textChanged();
}

void ScriptDocument::markSaved()
{
    m_saved.clear();
    emit savedTextChanged();
}

void ScriptDocument::setSavedText(const QString &saved)
{
    m_saved.setSaved(m_text, saved);
    emit savedTextChanged();
}

void ScriptDocument::prepend(const QString &text)
{
    if (text.isEmpty())
        return;
    const bool seam = text.endsWith(u'\r') && m_text.startsWith(u'\n');
    replaceRange(0, 0, text);
    if (seam)
        emit edited(TextChange{TextChange::Reset, 0, 0, {}});
    else
        emit edited(TextChange{TextChange::Prepend, 0, 0, toEditorText(text)});
    emit textChanged();
}

void ScriptDocument::append(const QString &text)
{
    if (text.isEmpty())
        return;
    // A lone CR at the end and an LF at the front of the new text would
    // become one line end; let the views redraw instead of guessing.
    const bool seam = m_text.endsWith(u'\r') && text.startsWith(u'\n');
    replaceRange(m_text.size(), 0, text);
    if (seam)
        emit edited(TextChange{TextChange::Reset, 0, 0, {}});
    else
        emit edited(TextChange{TextChange::Append, 0, 0, toEditorText(text)});
    emit textChanged();
}

void ScriptDocument::apply(const DocumentEdit &edit, const TextChange &editorChange)
{
    if (edit.isNoOp())
        return;
    replaceRange(edit.position, edit.removed, edit.inserted);
    emit edited(editorChange);
    emit textChanged();
}

} // namespace trellick
