#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

class QPaintDevice;
class QWidget;

namespace trellick {

// What a file dialog instance remembers between uses.
struct FileDialogState {
    QString title;
    QString fileName;         // proposed, and the last one chosen
    QString filter = QStringLiteral("Configuration Files (*.cfg)");
    QString initialDirectory;

    // Where the dialog opens: the file name, inside the initial directory
    // unless it is a full path itself.
    QString proposedPath() const;
};

struct FontChoice {
    QFont font;
    QColor colour;
};

// Everything modal or external goes through here, so that tests can answer
// it and read back what the user would have seen.
class Prompts
{
public:
    enum class Icon { Information, Warning };
    enum class Answer { Ok, Yes, No, Cancel };

    virtual ~Prompts() = default;

    // A message box titled "Trellick" with an OK button.
    virtual void message(Icon icon, const QString &text) = 0;
    // The unsaved-change question: Yes, No or Cancel.
    virtual Answer askYesNoCancel(const QString &text) = 0;
    // A warning with two buttons: `proceedText` (answers Ok) and Cancel.
    virtual Answer askProceedOrCancel(const QString &text, const QString &proceedText) = 0;
    virtual void beep() = 0;
    // Empty when the user cancels. The state keeps the choice for next time.
    virtual QString openFileName(FileDialogState &state) = 0;
    virtual QString saveFileName(FileDialogState &state) = 0;
    virtual std::optional<FontChoice> chooseFont() = 0;
    virtual bool startDetached(const QString &program, const QStringList &arguments = {}) = 0;
    virtual bool openUrl(const QUrl &url) = 0;
    // The print dialog; when the user accepts, `paint` draws the pages on
    // the chosen printer. False when the user cancels.
    virtual bool print(const QString &title, const std::function<void(QPaintDevice &)> &paint) = 0;
};

// The real dialogs.
class QtPrompts : public Prompts
{
public:
    explicit QtPrompts(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget *parent) { m_parent = parent; }

    void message(Icon icon, const QString &text) override;
    Answer askYesNoCancel(const QString &text) override;
    Answer askProceedOrCancel(const QString &text, const QString &proceedText) override;
    void beep() override;
    QString openFileName(FileDialogState &state) override;
    QString saveFileName(FileDialogState &state) override;
    std::optional<FontChoice> chooseFont() override;
    bool startDetached(const QString &program, const QStringList &arguments) override;
    bool openUrl(const QUrl &url) override;
    bool print(const QString &title, const std::function<void(QPaintDevice &)> &paint) override;

private:
    QWidget *m_parent;
};

inline const QString AppTitle = QStringLiteral("Trellick");

} // namespace trellick
