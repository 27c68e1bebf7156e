#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace trellick {

class DocumentEditor;
class ScriptDocument;

// The one place that makes the editors of the two documents, on the main
// window and in full-screen mode, and keeps them listed while they live.
// Whatever every document editor should have is said once here: the view
// that carries edits to the document, the font of its window, the line
// numbers, and what the layers above add through fit().
class EditorFactory : public QObject
{
    Q_OBJECT
public:
    enum class Place { MainWindow, FullScreen };

    explicit EditorFactory(QObject *parent = nullptr);

    // An editor named `name` showing `document`, with its DocumentView
    // (owned by `viewOwner`) and every fitting given so far.
    DocumentEditor *make(Place place, const char *name, ScriptDocument *document, QObject *viewOwner,
                         QWidget *parent = nullptr);

    // Gives every document editor something (a highlighter, a watcher, a
    // completer): those made so far at once, each later one as it is made.
    using Fitting = std::function<void(DocumentEditor *editor, ScriptDocument *document, Place place)>;
    void fit(const Fitting &fitting);

    // The editors alive, in the order made.
    QList<DocumentEditor *> editors() const;
    Place placeOf(const DocumentEditor *editor) const;

    void setLineNumbersShown(bool shown);
    bool lineNumbersShown() const { return m_lineNumbers; }

private:
    struct Made {
        QPointer<DocumentEditor> editor;
        ScriptDocument *document;
        Place place;
    };
    QList<Made> m_made;
    QList<Fitting> m_fittings;
    bool m_lineNumbers = true;
};

} // namespace trellick
