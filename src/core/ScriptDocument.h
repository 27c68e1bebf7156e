#pragma once

#include "core/EditMapping.h"
#include "core/SavedDifference.h"

#include <QObject>
#include <QString>

namespace trellick {

// How a document's text changed, in the coordinates of the editors that show
// it (where each line end is one character), so that every view can follow.
struct TextChange {
    enum Kind { Reset, Prepend, Append, Edit };
    Kind kind = Reset;
    qsizetype editorPosition = 0; // Edit only
    qsizetype editorRemoved = 0;  // Edit only
    QString editorText;           // Prepend, Append, Edit: the new text as the editor shows it
    // Edit only: where the document changed and the text it held there, so
    // that a view whose blocks differ from the editing view's finds its range.
    qsizetype documentPosition = 0;
    QString documentRemoved = QString();
};

// Carriage returns and line feeds in a text, and the CR LF pairs among them.
struct LineEndCount {
    qsizetype crs = 0;
    qsizetype lfs = 0;
    qsizetype crlfs = 0;
};
LineEndCount countLineEnds(QStringView text);

// One script document: its exact text (line ends as the file or the insert
// gave them) and what it read when last saved, kept as the edits since. The
// editor on screen is only a view of it.
class ScriptDocument : public QObject
{
    Q_OBJECT
public:
    explicit ScriptDocument(QObject *parent = nullptr);

    const QString &text() const { return m_text; }
    QString savedText() const { return m_saved.savedText(m_text); }
    bool isChanged() const { return m_saved.differs(m_text); }

    // Lines as the editor numbers them: a CRLF, a CR or an LF ends one.
    qsizetype lineCount() const { return m_crs + m_lfs - m_crlfs + 1; }

    // Replace the whole text exactly.
    void setText(const QString &text);
    // The same with its line ends already counted (on the thread that read
    // a large file, say): reading them all again would hold up the caller.
    void setText(const QString &text, LineEndCount counted);
    void prepend(const QString &text);
    void append(const QString &text);
    // An edit made in an editor: where the editor changed and how it maps
    // onto the document.
    void apply(const DocumentEdit &edit, const TextChange &editorChange);

    void markSaved();
    void setSavedText(const QString &saved);

    // The line end a new line break takes: LF in a document of LF line ends
    // only, else CRLF. Kept up to date edit by edit, and still the file's
    // own after its last line end is deleted, so that Undo brings back the
    // very bytes it took.
    LineEnd lineEnd() const { return m_lineEnd; }

signals:
    // Emitted after every change of the text: first the detail, then the
    // plain notice.
    void edited(const trellick::TextChange &change);
    void textChanged();
    // The saved copy was set (saved, opened, started new).
    void savedTextChanged();

private:
    void replaceRange(qsizetype position, qsizetype removed, const QString &inserted);
    void replaceText(const QString &text, LineEndCount counted);

    QString m_text;
    SavedDifference m_saved;
    qsizetype m_crs = 0; // carriage returns in the text
    qsizetype m_lfs = 0; // line feeds in the text
    qsizetype m_crlfs = 0; // of them, CR LF pairs
    LineEnd m_lineEnd = LineEnd::CrLf;
};

} // namespace trellick
