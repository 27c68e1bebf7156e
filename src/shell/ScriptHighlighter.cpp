#include "shell/ScriptHighlighter.h"

#include "core/ConsoleLexer.h"
#include "core/KeyVocabulary.h"
#include "shell/ThemeColours.h"
#include "widgets/DocumentView.h"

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

using console::Lexeme;

const QSet<QString> &foldedKeys()
{
    static const QSet<QString> folded = [] {
        QSet<QString> s;
        for (const KeyInfo &k : keyVocabulary())
            s.insert(k.name.toCaseFolded());
        return s;
    }();
    return folded;
}

bool isKnownKey(QStringView name)
{
    return foldedKeys().contains(name.toString().toCaseFolded());
}

// How far a block looks into the next piece of its line: far enough to see
// the end of any word that could be a keyword and of any quoted key name.
qsizetype lookahead()
{
    static const qsizetype chars = [] {
        qsizetype longest = 0;
        for (const KeyInfo &k : keyVocabulary())
            longest = qMax(longest, k.name.size());
        return qMax<qsizetype>(64, longest + 2);
    }();
    return chars;
}

// Where the scan of a line stands between two characters. Inside a word or
// a quoted key name, `rest` is how many characters of it are still to come
// (the piece before looked ahead to find its end).
struct ScanState {
    enum Mode : int { Plain, InComment, InString, InKeyName, InWord, InLongWord };
    Mode mode = Plain;
    bool afterBind = false; // Plain: the last word was bind, only blanks since
    bool keyword = false;   // InWord
    bool bind = false;      // InWord
    int rest = 0;

    int pack() const
    {
        return int(mode) | (afterBind ? 0x8 : 0) | (keyword ? 0x10 : 0) | (bind ? 0x20 : 0) | (rest << 8);
    }
    static ScanState unpack(int packed)
    {
        ScanState s;
        s.mode = Mode(packed & 0x7);
        s.afterBind = packed & 0x8;
        s.keyword = packed & 0x10;
        s.bind = packed & 0x20;
        s.rest = (packed >> 8) & 0xfff;
        return s;
    }
};

// A block's user state: -1 until its line's scan has reached it, else the
// packed state at its end, plus whether its colours are in place.
constexpr int Painted = 1 << 24;
constexpr int StateMask = Painted - 1;

using Kind = ScriptHighlighter::Kind;
using Span = ScriptHighlighter::Span;

// Scans `text` from `state` and gives the spans before `limit`. Past the
// limit, up to the end of `text`, lies the start of the line's next piece,
// read only to finish a word or string that runs over the limit; `lineEnds`
// tells whether the line ends with `text`. On return `state` is the state
// at the limit.
void scan(QStringView text, qsizetype limit, bool lineEnds, ScanState &state, QList<Span> &out)
{
    const qsizetype n = text.size();
    auto put = [&](qsizetype start, qsizetype length, Kind kind) {
        length = qMin(length, limit - start);
        if (length > 0)
            out.append({start, length, kind});
    };
    qsizetype i = 0;
    bool afterBind = false;
    switch (state.mode) {
    case ScanState::Plain:
        afterBind = state.afterBind;
        break;
    case ScanState::InComment:
        put(0, n, Kind::Comment);
        return;
    case ScanState::InKeyName:
        if (state.rest < n && text[state.rest] == u'"') {
            put(0, state.rest, Kind::KeyName);
            put(state.rest, 1, Kind::String);
            i = state.rest + 1;
            break;
        }
        Q_FALLTHROUGH(); // the next piece changed under it; a string is the safe reading
    case ScanState::InString: {
        const Lexeme rest = console::restOf(text, Lexeme::Quoted);
        put(0, rest.length, Kind::String);
        if (rest.end() > limit || (!rest.closed && !lineEnds)) {
            state = ScanState{ScanState::InString};
            return;
        }
        i = rest.end();
        break;
    }
    case ScanState::InWord:
        i = qMin<qsizetype>(state.rest, n);
        if (state.keyword)
            put(0, i, Kind::Keyword);
        afterBind = state.bind;
        break;
    case ScanState::InLongWord:
        i = console::restOf(text, Lexeme::Name).end();
        if (i == n && !lineEnds) {
            state = ScanState{ScanState::InLongWord};
            return;
        }
        break;
    }

    while (i < n && i < limit) {
        const Lexeme lexeme = console::lexemeAt(text, i);
        switch (lexeme.kind) {
        case Lexeme::Comment:
            put(i, lexeme.length, Kind::Comment);
            state = ScanState{ScanState::InComment};
            return;
        case Lexeme::Quoted: {
            const qsizetype end = lexeme.end();
            const QStringView inner = lexeme.inner(text);
            const bool keyName = afterBind && lexeme.closed && isKnownKey(inner);
            if (keyName) {
                put(i, 1, Kind::String);
                put(i + 1, inner.size(), Kind::KeyName);
                put(end - 1, 1, Kind::String);
            } else {
                put(i, lexeme.length, Kind::String);
            }
            if (end > limit || (!lexeme.closed && !lineEnds)) {
                if (keyName && end - 1 >= limit) {
                    state = ScanState{ScanState::InKeyName};
                    state.rest = int(end - 1 - limit);
                } else {
                    state = ScanState{ScanState::InString};
                }
                return;
            }
            afterBind = false;
            break;
        }
        case Lexeme::Name: {
            const qsizetype end = lexeme.end();
            const QStringView word = text.mid(i, lexeme.length);
            const bool runsOn = end == n && !lineEnds;
            const bool isBind = !runsOn && word.compare(u"bind", Qt::CaseInsensitive) == 0;
            const bool keyword = !runsOn
                                 && (isBind || word.compare(u"unbind", Qt::CaseInsensitive) == 0
                                     || word.compare(u"alias", Qt::CaseInsensitive) == 0);
            if (keyword)
                put(i, lexeme.length, Kind::Keyword);
            if (runsOn) {
                state = ScanState{ScanState::InLongWord};
                return;
            }
            if (end > limit) {
                state = ScanState{ScanState::InWord};
                state.rest = int(end - limit);
                state.keyword = keyword;
                state.bind = isBind;
                return;
            }
            afterBind = isBind;
            break;
        }
        case Lexeme::Blank:
            break;
        case Lexeme::Symbol:
        case Lexeme::Separator:
            afterBind = false;
            break;
        }
        i = lexeme.end();
    }
    state = ScanState{};
    state.afterBind = afterBind;
}

} // namespace

ScriptHighlighter::ScriptHighlighter(QPlainTextEdit *editor)
    : QObject(editor), m_editor(editor), m_view(DocumentView::of(editor))
{
    connect(editor->document(), &QTextDocument::contentsChange, this, &ScriptHighlighter::onContentsChange);
    connect(editor->document(), &QTextDocument::contentsChanged, this, &ScriptHighlighter::recolourChanged);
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
    ScanState state;
    scan(line, line.size(), true, state, out);
    return out;
}

bool ScriptHighlighter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && m_editor && watched == m_editor->viewport())
        colourShownBlocks();
    return false;
}

bool ScriptHighlighter::followsView()
{
    DocumentView *view = DocumentView::of(m_editor);
    if (view == m_view)
        return true;
    // The view came after us: hear of changes after it from now on.
    m_view = view;
    QTextDocument *doc = m_editor->document();
    disconnect(doc, &QTextDocument::contentsChange, this, &ScriptHighlighter::onContentsChange);
    connect(doc, &QTextDocument::contentsChange, this, &ScriptHighlighter::onContentsChange);
    return false;
}

bool ScriptHighlighter::endsInsideLine(const QTextBlock &block) const
{
    return m_view && m_view->continuesLine(block.blockNumber());
}

void ScriptHighlighter::colourShownBlocks()
{
    if (!m_editor)
        return;
    followsView();
    recolourChanged();
    QWidget *viewport = m_editor->viewport();
    QTextBlock block = m_editor->cursorForPosition(QPoint(0, 0)).block();
    const QTextBlock last = m_editor->cursorForPosition(QPoint(viewport->width(), viewport->height())).block();
    for (; block.isValid(); block = block.next()) {
        if (block.userState() < 0 || !(block.userState() & Painted)) {
            knowStartOf(block);
            colour(block, true);
        }
        if (block == last)
            break;
    }
}

void ScriptHighlighter::knowStartOf(const QTextBlock &block)
{
    // Back to the nearest piece whose start is known, then forward: once
    // per long line, however far into it the user scrolled.
    QTextBlock first = block;
    while (true) {
        const QTextBlock previous = first.previous();
        if (!previous.isValid() || previous.userState() >= 0 || !endsInsideLine(previous))
            break;
        first = previous;
    }
    for (QTextBlock b = first; b.isValid() && b != block; b = b.next())
        colour(b, false);
}

void ScriptHighlighter::onContentsChange(int position, int removed, int added)
{
    Q_UNUSED(removed);
    if (m_colouring || !m_editor)
        return;
    m_changeFrom = m_changeFrom < 0 ? position : qMin(m_changeFrom, position);
    m_changeTo = qMax(m_changeTo, position + added);
    // Before the view has followed the change its map is stale; it has by
    // the time the document reports the change as done.
    if (followsView())
        recolourChanged();
}

void ScriptHighlighter::recolourChanged()
{
    if (m_changeFrom < 0 || !m_editor)
        return;
    QTextDocument *doc = m_editor->document();
    const int from = qMin(m_changeFrom, doc->characterCount() - 1);
    const int to = qMin(m_changeTo, doc->characterCount() - 1);
    m_changeFrom = m_changeTo = -1;

    // Blocks whose line scan is known are redone at once, so their colours
    // never lag behind the text; the rest wait until they are shown. The
    // piece before looks into the changed one, and a changed end state goes
    // on into the next piece, as far as it keeps changing.
    QTextBlock block = doc->findBlock(from);
    if (block.previous().isValid() && endsInsideLine(block.previous()))
        block = block.previous();
    const QTextBlock last = doc->findBlock(to);
    bool inChange = true;
    for (; block.isValid(); block = block.next()) {
        const int old = block.userState();
        if (old >= 0) {
            const QTextBlock previous = block.previous();
            if (previous.isValid() && previous.userState() < 0 && endsInsideLine(previous))
                block.setUserState(-1);
            else
                colour(block, old & Painted);
        }
        // Past the change, a block left as it was leaves the rest as it
        // was (an unknown one has no known piece after it in its line).
        if (!inChange && (!endsInsideLine(block) || (block.userState() & StateMask) == (old & StateMask)
                          || (old < 0 && block.userState() < 0)))
            break;
        if (block == last) {
            if (!endsInsideLine(block))
                break;
            inChange = false;
        }
    }
}

void ScriptHighlighter::colour(QTextBlock block, bool paint)
{
    ScanState state;
    const QTextBlock previous = block.previous();
    if (previous.isValid() && previous.userState() >= 0 && endsInsideLine(previous))
        state = ScanState::unpack(previous.userState() & StateMask);

    // A block may hold several lines, separated by U+2028; only its last
    // line may go on in the next block.
    QList<QTextLayout::FormatRange> ranges;
    QList<Span> found;
    const QString text = block.text();
    const bool goesOn = endsInsideLine(block);
    QString window;
    qsizetype from = 0;
    while (from <= text.size()) {
        qsizetype to = text.indexOf(QChar::LineSeparator, from);
        const bool lastLine = to < 0;
        if (lastLine)
            to = text.size();
        QStringView line = QStringView(text).mid(from, to - from);
        bool lineEnds = true;
        if (lastLine && goesOn) {
            const QString next = block.next().text();
            const qsizetype ahead = lookahead();
            window = line.toString();
            window.append(QStringView(next).left(ahead));
            line = window;
            lineEnds = next.size() <= ahead && !endsInsideLine(block.next());
        }
        found.clear();
        if (from > 0)
            state = ScanState{};
        scan(line, to - from, lineEnds, state, found);
        if (paint) {
            for (const Span &s : std::as_const(found))
                ranges.append({int(from + s.start), int(s.length), m_formats[int(s.kind)]});
        }
        from = to + 1;
    }
    if (!goesOn)
        state = ScanState{};

    m_colouring = true;
    block.setUserState(state.pack() | (paint ? Painted : 0));
    if (paint) {
        QTextLayout *layout = block.layout();
        if (layout->formats() != ranges) {
            layout->setFormats(ranges);
            m_editor->document()->markContentsDirty(block.position(), block.length());
        }
    }
    m_colouring = false;
}

} // namespace trellick
