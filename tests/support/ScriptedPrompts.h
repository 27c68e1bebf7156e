#pragma once

#include "ui/Prompts.h"

#include <QList>
#include <QQueue>
#include <QString>

namespace trellick::test {

// Answers every prompt from a script and keeps a log of what the user would
// have seen, in order.
class ScriptedPrompts : public Prompts
{
public:
    struct Shown {
        enum Kind { Message, Question, Beep, OpenDialog, SaveDialog, FontDialog, Start, Url } kind;
        Icon icon = Icon::Information;
        QString text; // message text, dialog title, program or address
    };

    void message(Icon icon, const QString &text) override;
    Answer askYesNoCancel(const QString &text) override;
    void beep() override;
    QString openFileName(FileDialogState &state) override;
    QString saveFileName(FileDialogState &state) override;
    std::optional<FontChoice> chooseFont() override;
    bool startDetached(const QString &program, const QStringList &arguments) override;
    bool openUrl(const QUrl &url) override;

    // Next answers; an empty file name means the user cancels.
    QQueue<Answer> answers;
    QQueue<QString> fileNames;
    QQueue<std::optional<FontChoice>> fonts;
    bool startSucceeds = true;

    QList<Shown> log;
    QStringList messages() const; // texts of the message boxes, in order
    int beeps() const;
    void clear() { log.clear(); }
};

} // namespace trellick::test
