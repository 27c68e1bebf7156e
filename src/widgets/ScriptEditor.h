#pragma once

#include <QPlainTextEdit>

namespace trellick {

// The plain-text editor every document, message and read-only text box of
// Trellick is made of. Qt 6.4's own paste dereferences an empty clipboard
// offer (nothing copied yet in the X session) and ends the program with
// every unsaved edit; here a paste of nothing is simply nothing. Dropped
// text comes in the same way.
class ScriptEditor : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit ScriptEditor(QWidget *parent = nullptr);

    // What Copy, Cut, a drag and the X selection take from the selection.
    // Showing a document, that is the document's own text: its line ends,
    // a long line whole, never the editor's breaks between blocks.
    QMimeData *createMimeDataFromSelection() const override;

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    void dropEvent(QDropEvent *event) override;
};

} // namespace trellick
