#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace trellick {

// "What does this key do?": what pressing and releasing one key of the map
// sends to the console, aliases expanded. Shows the documents as they were
// when the key was chosen.
class KeyExplainerWindow : public QWidget
{
    Q_OBJECT
public:
    explicit KeyExplainerWindow(QWidget *parent = nullptr);

    void showKey(const QString &key, const QString &bindLine, const QStringList &explanation);
    QString explanation() const;

private:
    QLabel *m_heading;
    QPlainTextEdit *m_text;
};

} // namespace trellick
