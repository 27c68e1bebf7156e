#pragma once

#include <QWidget>

namespace trellick {

class Prompts;

// The `about` window. Close hides it; it keeps its content for next time.
class AboutWindow : public QWidget
{
    Q_OBJECT
public:
    // The maker's addresses: ours, placeholders until the project has real ones.
    static inline const QString MakerEmail = QStringLiteral("author@trellick.example");
    static inline const QString ProgramAddress = QStringLiteral("http://www.trellick.example/trellick/");
    static inline const QString HomePage = QStringLiteral("http://www.trellick.example/");

    explicit AboutWindow(Prompts &prompts, QWidget *parent = nullptr);

    void Command1_Click();
    void Label13_Click();
    void Label14_Click();
    void OpenUrl(const QString &url);

private:
    Prompts &m_prompts;
};

} // namespace trellick
