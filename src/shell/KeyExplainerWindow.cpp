/*
 * Builds a tool window with a wrapping plain-text heading over a read-only, unwrapped script
 * editor. showKey fills both from the caller's strings and brings the window to the front, and
 * explanation reads the editor's text back.
 */
#include "shell/KeyExplainerWindow.h"

#include "widgets/ScriptEditor.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace trellick {

KeyExplainerWindow::KeyExplainerWindow(QWidget *parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("explainer"));
    setWindowTitle(QStringLiteral("What does this key do?"));
    auto *layout = new QVBoxLayout(this);
    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("explainkey"));
    m_heading->setTextFormat(Qt::PlainText);
    m_heading->setWordWrap(true);
    m_text = new ScriptEditor(this);
    m_text->setObjectName(QStringLiteral("explanation"));
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The expansion is indented by depth; a fixed pitch keeps the levels lined up.
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(m_heading);
    layout->addWidget(m_text, 1);
    resize(460, 280);
}

void KeyExplainerWindow::showKey(const QString &key, const QString &bindLine, const QStringList &explanation)
{
    // With no bind line, the heading names the key alone.
    m_heading->setText(bindLine.isEmpty() ? QStringLiteral("Key \"%1\"").arg(key)
                                          : QStringLiteral("Key \"%1\": %2").arg(key, bindLine));
    m_text->setPlainText(explanation.join(QLatin1Char('\n')));
    // show, raise and activate together bring forward a window that is already open behind others.
    show();
    raise();
    activateWindow();
}

QString KeyExplainerWindow::explanation() const
{
    // The lines as shown, joined by newlines.
    return m_text->toPlainText();
}

} // namespace trellick
