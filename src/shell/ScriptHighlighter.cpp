#include "shell/ScriptHighlighter.h"

#include "core/KeyVocabulary.h"
#include "shell/ThemeColours.h"

#include <QGuiApplication>
#include <QPalette>

#include <QEvent>
#include <QPlainTextEdit>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace trellick {

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'+' || c == u'-';
}

bool isKnownKey(QStringView name)
{
    static const QSet<QString> folded = [] {
        QSet<QString> s;
        for (const KeyInfo &k : keyVocabulary())
            s.insert(k.name.toCaseFolded());
        return s;
    }();
    return folded.contains(name.toString().toCaseFolded());
}

// userState of a block whose colours are in place.
constexpr int Coloured = 1;

} // namespace

ScriptHighlighter::ScriptHighlighter(QPlainTextEdit *editor) : QObject(editor), m_editor(editor)
{
    connect(editor->document(), &QTextDocument::contentsChange, this, &ScriptHighlighter::onContentsChange);
    editor->viewport()->installEventFilter(this);
    m_formats[int(Kind::Comment)].setFontItalic(true);
    m_formats[int(Kind::Keyword)].setFontWeight(QFont::Bold);
    m_formats[int(Kind::KeyName)].setFontWeight(QFont::Bold);
    setBackground(QGuiApplication::palette().color(QPalette::Base));
}

void ScriptHighlighter::setBackground(const QColor &background)
{
    static_assert(int(Kind::Comment) == int(ScriptColour::Comment) && int(Kind::KeyName) == int(ScriptColour::KeyName));
    for (Kind kind : {Kind::Comment, Kind::String, Kind::Keyword, Kind::KeyName})
        m_formats[int(kind)].setForeground(scriptColour(ScriptColour(int(kind)), background));
    if (!m_editor)
        return;
    // A change of theme is rare: forget every block's colours, give the
    // shown ones their new colours now and the rest when they are painted.
    for (QTextBlock block = m_editor->document()->begin(); block.isValid(); block = block.next())
        block.setUserState(-1);
    colourShownBlocks();
}

QList<ScriptHighlighter::Span> ScriptHighlighter::spans(QStringView line)
{
    QList<Span> out;
    bool afterBind = false; // the last word was bind, and only blanks since
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n) {
        const QChar c = line[i];
        if (c == u'/' && i + 1 < n && line[i + 1] == u'/') {
            out.append({i, n - i, Kind::Comment});
            break;
        }
        if (c == u'"') {
            qsizetype close = line.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? n : close + 1;
            const QStringView inner = line.mid(i + 1, (close < 0 ? n : close) - i - 1);
            if (afterBind && close >= 0 && isKnownKey(inner)) {
                out.append({i, 1, Kind::String});
                out.append({i + 1, inner.size(), Kind::KeyName});
                out.append({close, 1, Kind::String});
            } else {
                out.append({i, end - i, Kind::String});
            }
            afterBind = false;
            i = end;
            continue;
        }
        if (isWordChar(c)) {
            qsizetype end = i;
            while (end < n && isWordChar(line[end]))
                ++end;
            const QStringView word = line.mid(i, end - i);
            const bool isBind = word.compare(u"bind", Qt::CaseInsensitive) == 0;
            if (isBind || word.compare(u"unbind", Qt::CaseInsensitive) == 0
                || word.compare(u"alias", Qt::CaseInsensitive) == 0)
                out.append({i, end - i, Kind::Keyword});
            afterBind = isBind;
            i = end;
            continue;
        }
        if (!c.isSpace())
            afterBind = false;
        ++i;
    }
    return out;
}

bool ScriptHighlighter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && m_editor && watched == m_editor->viewport())
        colourShownBlocks();
    return false;
}

void ScriptHighlighter::colourShownBlocks()
{
    if (!m_editor)
        return;
    QWidget *viewport = m_editor->viewport();
    QTextBlock block = m_editor->cursorForPosition(QPoint(0, 0)).block();
    const QTextBlock last = m_editor->cursorForPosition(QPoint(viewport->width(), viewport->height())).block();
    for (; block.isValid(); block = block.next()) {
        if (block.userState() != Coloured)
            colour(block);
        if (block == last)
            break;
    }
}

void ScriptHighlighter::onContentsChange(int position, int removed, int added)
{
    Q_UNUSED(removed);
    if (m_colouring || !m_editor)
        return;
    // Blocks already coloured are redone at once, so their colours never lag
    // behind the text; the rest wait until they are shown.
    QTextDocument *doc = m_editor->document();
    const QTextBlock last = doc->findBlock(position + added);
    for (QTextBlock block = doc->findBlock(position); block.isValid(); block = block.next()) {
        if (block.userState() == Coloured)
            colour(block);
        if (block == last)
            break;
    }
}

void ScriptHighlighter::colour(QTextBlock block)
{
    // A block may hold several lines, separated by U+2028.
    QList<QTextLayout::FormatRange> ranges;
    const QString text = block.text();
    qsizetype from = 0;
    while (from <= text.size()) {
        qsizetype to = text.indexOf(QChar::LineSeparator, from);
        if (to < 0)
            to = text.size();
        for (const Span &s : spans(QStringView(text).mid(from, to - from)))
            ranges.append({int(from + s.start), int(s.length), m_formats[int(s.kind)]});
        from = to + 1;
    }
    m_colouring = true;
    block.setUserState(Coloured);
    QTextLayout *layout = block.layout();
    if (layout->formats() != ranges) {
        layout->setFormats(ranges);
        m_editor->document()->markContentsDirty(block.position(), block.length());
    }
    m_colouring = false;
}

} // namespace trellick
