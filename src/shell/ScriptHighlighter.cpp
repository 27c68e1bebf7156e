#include "shell/ScriptHighlighter.h"

#include "core/KeyVocabulary.h"
#include "shell/ThemeColours.h"

#include <QGuiApplication>
#include <QPalette>

#include <QSet>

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

} // namespace

ScriptHighlighter::ScriptHighlighter(QTextDocument *document) : QSyntaxHighlighter(document)
{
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
    rehighlight();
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

void ScriptHighlighter::highlightBlock(const QString &text)
{
    for (const Span &s : spans(text))
        setFormat(int(s.start), int(s.length), m_formats[int(s.kind)]);
}

} // namespace trellick
