/*
 * Stands in for every user-facing prompt in tests. Each call first appends a Shown entry to `log`,
 * then answers from the matching queue or flag set up beforehand. An empty queue answers as a user
 * who cancels, so an unscripted prompt never waits for anyone. messages() and beeps() read the log
 * back for assertions.
 */
#include "ScriptedPrompts.h"

namespace trellick::test {

void ScriptedPrompts::message(Icon icon, const QString &text)
{
    log.append({Shown::Message, icon, text});
}

Prompts::Answer ScriptedPrompts::askYesNoCancel(const QString &text)
{
    log.append({Shown::Question, Icon::Warning, text});
    // Both kinds of question draw from the one `answers` queue in call order, and both are logged
    // with the Warning icon.
    return answers.isEmpty() ? Answer::Cancel : answers.dequeue();
}

Prompts::Answer ScriptedPrompts::askProceedOrCancel(const QString &text, const QString &)
{
    log.append({Shown::Question, Icon::Warning, text});
    return answers.isEmpty() ? Answer::Cancel : answers.dequeue();
}

void ScriptedPrompts::beep()
{
    log.append({Shown::Beep, Icon::Information, {}});
}

QString ScriptedPrompts::openFileName(FileDialogState &state)
{
    // proposedPath is logged before fileName changes, so the log shows where the dialog opened,
    // not what was chosen.
    log.append({Shown::OpenDialog, Icon::Information, state.title, state.proposedPath()});
    const QString chosen = fileNames.isEmpty() ? QString() : fileNames.dequeue();
    // An empty or missing scripted name leaves state.fileName as it was, as a cancelled dialog
    // would.
    if (!chosen.isEmpty())
        state.fileName = chosen;
    return chosen;
}

QString ScriptedPrompts::saveFileName(FileDialogState &state)
{
    log.append({Shown::SaveDialog, Icon::Information, state.title, state.proposedPath()});
    const QString chosen = fileNames.isEmpty() ? QString() : fileNames.dequeue();
    if (!chosen.isEmpty())
        state.fileName = chosen;
    return chosen;
}

std::optional<FontChoice> ScriptedPrompts::chooseFont()
{
    log.append({Shown::FontDialog, Icon::Information, {}});
    return fonts.isEmpty() ? std::nullopt : fonts.dequeue();
}

bool ScriptedPrompts::startDetached(const QString &program, const QStringList &)
{
    log.append({Shown::Start, Icon::Information, program});
    return startSucceeds;
}

bool ScriptedPrompts::openUrl(const QUrl &url)
{
    log.append({Shown::Url, Icon::Information, url.toString()});
    return true;
}

bool ScriptedPrompts::print(const QString &title, const std::function<void(QPaintDevice &)> &paint)
{
    log.append({Shown::Print, Icon::Information, title});
    if (!printAccepted)
        return false;
    // Each accepted print starts on a fresh white page, so `printed` holds only the last printout;
    // a declined print leaves the previous image in place.
    printed = QImage(pageSize, QImage::Format_RGB32);
    printed.fill(Qt::white);
    paint(printed);
    return true;
}

QStringList ScriptedPrompts::messages() const
{
    QStringList out;
    for (const Shown &s : log) {
        if (s.kind == Shown::Message)
            out << s.text;
    }
    return out;
}

int ScriptedPrompts::beeps() const
{
    int n = 0;
    for (const Shown &s : log)
        n += s.kind == Shown::Beep;
    return n;
}

} // namespace trellick::test
