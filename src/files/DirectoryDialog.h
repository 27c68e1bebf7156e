#pragma once

#include <QDialog>

class QLineEdit;

namespace trellick {

class SettingsStore;

// `Form4`, "Vantor Directory": sets the game directory and the two file
// paths derived from it. OK and Cancel only hide it, so the next showing
// keeps what was typed; closing it from the title bar also unloads it.
class DirectoryDialog : public QDialog
{
    Q_OBJECT
public:
    explicit DirectoryDialog(SettingsStore &settings, QWidget *parent = nullptr);

    void Command1_Click(); // OK
    void Command2_Click(); // Cancel

    static QString configPathFor(const QString &directory);
    static QString autoexecPathFor(const QString &directory);

private:
    SettingsStore &m_settings;
    QLineEdit *m_path;
};

} // namespace trellick
