#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace trellick {

// What a text read when it was last saved, kept as the stretches where it
// has changed since: each stretch holds the saved characters it stands in
// place of, and the text outside the stretches is its own saved copy. So an
// edit costs what it changes, however long the text, and a document opened
// from a large file is not held twice.
class SavedDifference
{
public:
    // The text now is the saved one.
    void clear();
    // `saved` is what `text` was saved as.
    void setSaved(QStringView text, const QString &saved);
    // Replaces `removed` characters at `position` of `text` by `inserted`
    // and notes what the saved text held there.
    void replace(QString &text, qsizetype position, qsizetype removed, QStringView inserted);

    // Whether `text` (as edited through replace()) reads otherwise than the
    // saved text: exact, so that edits undone by hand read as unchanged.
    bool differs(QStringView text) const;
    QString savedText(const QString &text) const;

private:
    struct Stretch {
        qsizetype at = 0;     // in the text now
        qsizetype length = 0; // in the text now
        // The saved characters: a window into `buffer`, so that leaving out
        // a common start or end copies nothing.
        QString buffer;
        qsizetype from = 0;
        qsizetype size = 0;
        QStringView saved() const { return QStringView(buffer).mid(from, size); }
        qsizetype end() const { return at + length; }
    };
    // Leaves out what a stretch's text and its saved characters share at
    // either end; false when nothing of it differs.
    static bool narrow(Stretch &stretch, QStringView text);

    QList<Stretch> m_stretches; // in order, none touching another
    mutable std::optional<bool> m_differs;
};

} // namespace trellick
