#pragma once

#include <QPlainTextEdit>

namespace trellick {

// The plain-text editor every document, message and read-only text box of
// Trellick is made of. Qt 6.4's own paste dereferences an empty clipboard
// offer (nothing copied yet in the X session) and ends the program with
// every unsaved edit; here a paste of nothing is simply nothing.
class ScriptEditor : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit ScriptEditor(QWidget *parent = nullptr);

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
};

} // namespace trellick
