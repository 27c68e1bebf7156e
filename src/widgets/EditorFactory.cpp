#include "widgets/EditorFactory.h"

#include "widgets/DocumentEditor.h"
#include "widgets/DocumentView.h"
#include "widgets/KeyboardAccess.h"

namespace trellick {

EditorFactory::EditorFactory(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("editorFactory"));
}

DocumentEditor *EditorFactory::make(Place place, const char *name, ScriptDocument *document, QObject *viewOwner,
                                    QWidget *parent)
{
    // Full-screen windows come and go; their editors leave no trace here.
    m_made.removeIf([](const Made &made) { return made.editor.isNull(); });
    auto *editor = new DocumentEditor(parent);
    editor->setObjectName(QString::fromLatin1(name));
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The main window's editors take the desktop's text size; full-screen
    // mode has its own, smaller one.
    QFont font(QStringLiteral("Verdana"));
    font.setStyleHint(QFont::SansSerif);
    if (place == Place::FullScreen) {
        font.setPointSizeF(8.25);
        font.setWeight(QFont::Normal);
    }
    editor->setFont(font);
    editor->setLineNumbersShown(m_lineNumbers);

    new DocumentView(document, editor, viewOwner);
    // Ctrl+Tab leaves the main window's editors; in full-screen mode it
    // stays with the child windows.
    if (place == Place::MainWindow)
        new EditorTabExit(editor);

    m_made.append({editor, document, place});
    for (const Fitting &fitting : std::as_const(m_fittings))
        fitting(editor, document, place);
    return editor;
}

void EditorFactory::fit(const Fitting &fitting)
{
    m_fittings.append(fitting);
    for (const Made &made : std::as_const(m_made)) {
        if (made.editor)
            fitting(made.editor, made.document, made.place);
    }
}

QList<DocumentEditor *> EditorFactory::editors() const
{
    QList<DocumentEditor *> alive;
    for (const Made &made : m_made) {
        if (made.editor)
            alive.append(made.editor);
    }
    return alive;
}

EditorFactory::Place EditorFactory::placeOf(const DocumentEditor *editor) const
{
    for (const Made &made : m_made) {
        if (made.editor == editor)
            return made.place;
    }
    return Place::MainWindow;
}

void EditorFactory::setLineNumbersShown(bool shown)
{
    m_lineNumbers = shown;
    for (DocumentEditor *editor : editors())
        editor->setLineNumbersShown(shown);
}

} // namespace trellick
