#pragma once

#include "widgets/Prompts.h"

#include <QImage>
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
        enum Kind { Message, Question, Beep, OpenDialog, SaveDialog, FontDialog, Start, Url, Print } kind;
        Icon icon = Icon::Information;
        QString text; // message text, dialog title, program or address
        QString proposed; // a file dialog: the path it opened at
    };

    void message(Icon icon, const QString &text) override;
    Answer askYesNoCancel(const QString &text) override;
    // Answers from `answers` too (Ok proceeds); logged as a Question.
    Answer askProceedOrCancel(const QString &text, const QString &proceedText) override;
    void beep() override;
    QString openFileName(FileDialogState &state) override;
    QString saveFileName(FileDialogState &state) override;
    std::optional<FontChoice> chooseFont() override;
    bool startDetached(const QString &program, const QStringList &arguments) override;
    bool openUrl(const QUrl &url) override;
    // Prints onto `printed`, a blank page of `pageSize`, unless the user
    // is scripted to cancel.
    bool print(const QString &title, const std::function<void(QPaintDevice &)> &paint) override;

    // Next answers; an empty file name means the user cancels.
    QQueue<Answer> answers;
    QQueue<QString> fileNames;
    QQueue<std::optional<FontChoice>> fonts;
    bool startSucceeds = true;
    bool printAccepted = true;
    QSize pageSize{827, 1169}; // A4 at 100 dots per inch
    QImage printed;

    QList<Shown> log;
    QStringList messages() const; // texts of the message boxes, in order
    int beeps() const;
    void clear() { log.clear(); }
};

} // namespace trellick::test
