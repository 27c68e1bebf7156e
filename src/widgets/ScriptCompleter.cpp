#include "widgets/ScriptCompleter.h"

#include "core/CatalogueCommands.h"
#include "core/Completion.h"
#include "core/ScriptDocument.h"
#include "widgets/DocumentView.h"
#include "widgets/EditorLines.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>

namespace trellick {

namespace {

// The aliases of an autoexec document, shared by every editor completing
// with it. Read only when a list needs them and the typing in the autoexec
// has paused, never per keystroke: the document may be large.
class AliasNames : public QObject
{
public:
    static constexpr int RefreshDelay = 300; // ms

    static AliasNames *of(ScriptDocument *autoexec)
    {
        if (auto *existing = autoexec->findChild<AliasNames *>(QString(), Qt::FindDirectChildrenOnly))
            return existing;
        return new AliasNames(autoexec);
    }

    // While the autoexec is being typed in, the names from before its
    // typing began.
    const QStringList &names()
    {
        if (m_unread || (m_typedSince && !m_timer->isActive())) {
            m_names = completion::aliasNames(m_autoexec->text());
            m_unread = m_typedSince = false;
        }
        return m_names;
    }
    // Times out when the autoexec has changed and its names may be read.
    QTimer *timer() const { return m_timer; }

private:
    explicit AliasNames(ScriptDocument *autoexec)
        : QObject(autoexec), m_autoexec(autoexec), m_timer(new QTimer(this))
    {
        m_timer->setSingleShot(true);
        // A file opened or an insert made is one change, ready at once;
        // typing waits for a pause.
        connect(autoexec, &ScriptDocument::edited, this, [this](const TextChange &change) {
            const bool typed = change.kind == TextChange::Edit;
            (typed ? m_typedSince : m_unread) = true;
            m_timer->start(typed ? RefreshDelay : 0);
        });
    }

    ScriptDocument *m_autoexec;
    QTimer *m_timer;
    QStringList m_names;
    bool m_unread = true;      // never read, or a whole new text or an insert since
    bool m_typedSince = false; // typed in since the last reading
};

// The cursor's document line up to the cursor, unless that is longer than
// anything completion looks at: reading a huge line per keystroke would
// make typing in it slow.
struct LineBefore {
    bool ok = false;
    int line = 0;
    QString text;
};

LineBefore lineBeforeCursor(const QPlainTextEdit *editor)
{
    const int cursor = editor->textCursor().position();
    if (const DocumentView *view = DocumentView::of(editor)) {
        const int line = editorlines::at(editor, cursor);
        const qsizetype from = view->toDocument(editorlines::span(editor, line).start);
        const qsizetype column = view->toDocument(cursor) - from;
        if (column < 0 || column > completion::LineLimit)
            return {};
        return {true, line, view->document()->text().mid(from, column)};
    }
    const QTextBlock block = editor->document()->findBlock(cursor);
    const int column = cursor - block.position();
    if (column > completion::LineLimit)
        return {};
    return {true, block.blockNumber() + 1, block.text().left(column)};
}

bool typesText(const QKeyEvent *key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key->text();
    return !text.isEmpty() && text.front().isPrint();
}

bool isPopupKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Escape:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

} // namespace

ScriptCompleter *ScriptCompleter::attach(QPlainTextEdit *editor, ScriptDocument *autoexec)
{
    return new ScriptCompleter(editor, autoexec);
}

ScriptCompleter::ScriptCompleter(QPlainTextEdit *editor, ScriptDocument *autoexec)
    : QObject(editor), m_editor(editor), m_autoexec(autoexec), m_popup(new QListWidget(editor))
{
    // A window of its own so that the list is not cut off at the editor's
    // edge, but one that never becomes active: the keyboard stays with the
    // editor, and with it the focus tracking, the key-up checks and every
    // filter on the editor's keys.
    m_popup->setObjectName(QStringLiteral("completionPopup"));
    m_popup->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    m_popup->setAttribute(Qt::WA_ShowWithoutActivating);
    m_popup->setFocusPolicy(Qt::NoFocus);
    m_popup->viewport()->setFocusPolicy(Qt::NoFocus);
    m_popup->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_popup->setUniformItemSizes(true);
    m_popup->setSelectionMode(QAbstractItemView::SingleSelection);
    m_popup->setFrameShape(QFrame::Box);
    m_popup->hide();
    connect(m_popup, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        m_popup->setCurrentItem(item);
        accept();
    });

    editor->installEventFilter(this);
    connect(editor, &QPlainTextEdit::textChanged, this, &ScriptCompleter::onTextChanged);
    connect(editor, &QPlainTextEdit::cursorPositionChanged, this, &ScriptCompleter::onCursorMoved);
    connect(editor->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (isShown())
            place();
    });
    if (autoexec) {
        // An open list takes in the aliases once the autoexec has changed.
        connect(AliasNames::of(autoexec)->timer(), &QTimer::timeout, this, [this] {
            if (isShown())
                refresh(false);
        });
    }
}

bool ScriptCompleter::isShown() const
{
    return m_popup->isVisible();
}

bool ScriptCompleter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_editor) {
        // A window or frame around the editor moved or changed size: the
        // list follows the word.
        const QEvent::Type type = event->type();
        if (type == QEvent::Hide)
            hide();
        else if ((type == QEvent::Move || type == QEvent::Resize) && isShown())
            place();
        return false;
    }
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // While the list is open its keys are its own, not a shortcut's.
        auto *key = static_cast<QKeyEvent *>(event);
        if (isShown() && isPopupKey(key->key()) && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            event->accept();
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        m_typing = Typing::None;
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
        if (isShown() && plain) {
            switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Tab:
                accept();
                return true;
            case Qt::Key_Escape:
                hide();
                return true;
            case Qt::Key_Up:
                moveSelection(-1);
                return true;
            case Qt::Key_Down:
                moveSelection(1);
                return true;
            case Qt::Key_PageUp:
                moveSelection(-(VisibleRows - 1));
                return true;
            case Qt::Key_PageDown:
                moveSelection(VisibleRows - 1);
                return true;
            default:
                break;
            }
        }
        // What the key does to the text shows in textChanged, right after.
        if (typesText(key))
            m_typing = Typing::Typed;
        else if (isShown() && (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete))
            m_typing = Typing::Erased;
        break;
    }
    case QEvent::KeyRelease:
        m_typing = Typing::None;
        break;
    case QEvent::FocusOut:
    case QEvent::Hide:
        hide();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        if (isShown())
            place();
        break;
    default:
        break;
    }
    return false;
}

void ScriptCompleter::onTextChanged()
{
    if (m_accepting)
        return;
    if (m_typing == Typing::None) {
        // Pasted, inserted, undone, or changed through the other editor.
        hide();
        return;
    }
    refresh(m_typing == Typing::Typed);
}

void ScriptCompleter::onCursorMoved()
{
    // Typing moves the cursor too; anything else leaves the typed word.
    if (m_typing == Typing::None && !m_accepting)
        hide();
}

void ScriptCompleter::refresh(bool mayOpen)
{
    if (!mayOpen && !isShown())
        return;
    const LineBefore before = lineBeforeCursor(m_editor);
    const completion::Spot spot = before.ok ? completion::spotAt(before.text, before.text.size()) : completion::Spot{};
    QList<completion::Candidate> found;
    if (spot.kind != completion::Spot::None) {
        static const QStringList none;
        const QStringList &aliases = m_autoexec ? AliasNames::of(m_autoexec)->names() : none;
        found = completion::candidates(spot, aliases, catalogueCommandWords());
    }
    // A word typed out in full needs no list.
    if (found.isEmpty() || (found.size() == 1 && found.first().word == spot.prefix)) {
        hide();
        return;
    }
    m_startPosition = editorlines::position(m_editor, before.line, spot.start);

    const QString current = m_popup->currentItem() ? m_popup->currentItem()->text() : QString();
    m_popup->clear();
    // The words as the editor shows them (its font can be changed).
    if (m_popup->font() != m_editor->font())
        m_popup->setFont(m_editor->font());
    QFont aliasFont = m_popup->font();
    aliasFont.setBold(true);
    int keep = 0;
    for (int i = 0; i < found.size(); ++i) {
        auto *item = new QListWidgetItem(found[i].word, m_popup);
        if (found[i].source == completion::Candidate::Alias) {
            item->setFont(aliasFont);
            item->setToolTip(QStringLiteral("Alias"));
        }
        if (found[i].word == current)
            keep = i;
    }
    m_popup->setCurrentRow(keep);
    // The editor may have been put into a window after it was made.
    for (QWidget *outer = m_editor->parentWidget(); outer; outer = outer->parentWidget()) {
        if (!m_watchedOuter.contains(outer)) {
            outer->installEventFilter(this);
            m_watchedOuter.insert(outer);
        }
    }
    place();
    m_popup->show();
}

void ScriptCompleter::place()
{
    QTextCursor start(m_editor->document());
    start.setPosition(qMin(m_startPosition, m_editor->document()->characterCount() - 1));
    const QRect line = m_editor->cursorRect(start);
    const QWidget *viewport = m_editor->viewport();
    const int frame = 2 * m_popup->frameWidth();
    const int rows = qMin(m_popup->count(), VisibleRows);
    const int rowHeight = qMax(1, m_popup->sizeHintForRow(0));
    const int height = rows * rowHeight + frame;
    int width = m_popup->sizeHintForColumn(0) + frame + 8;
    if (m_popup->count() > VisibleRows)
        width += m_popup->verticalScrollBar()->sizeHint().width();
    width = qMax(width, 8 * m_editor->fontMetrics().averageCharWidth());

    QPoint at = viewport->mapToGlobal(line.bottomLeft() + QPoint(0, 1));
    if (const QScreen *screen = m_editor->screen()) {
        const QRect room = screen->availableGeometry();
        // Above the line when there is no room under it.
        if (at.y() + height > room.bottom())
            at.setY(viewport->mapToGlobal(line.topLeft()).y() - height - 1);
        at.setX(qBound(room.left(), at.x(), qMax(room.left(), room.right() - width)));
    }
    m_popup->setGeometry(QRect(at, QSize(width, height)));
}

void ScriptCompleter::moveSelection(int rows)
{
    const int count = m_popup->count();
    if (count == 0)
        return;
    int row = m_popup->currentRow() + rows;
    // Single steps go round; page steps stop at the ends.
    if (qAbs(rows) == 1)
        row = (row + count) % count;
    m_popup->setCurrentRow(qBound(0, row, count - 1));
}

void ScriptCompleter::accept()
{
    const QListWidgetItem *item = m_popup->currentItem();
    if (!item) {
        hide();
        return;
    }
    const QString word = item->text();
    hide();
    QTextCursor cursor = m_editor->textCursor();
    const int end = cursor.position();
    if (m_startPosition > end)
        return;
    m_accepting = true;
    // An edit block of its own: a plain insertion would merge with the
    // typing before it into one undo step.
    cursor.beginEditBlock();
    cursor.setPosition(m_startPosition);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.insertText(word);
    cursor.endEditBlock();
    m_editor->setTextCursor(cursor);
    m_accepting = false;
}

void ScriptCompleter::hide()
{
    if (m_popup->isVisible())
        m_popup->hide();
}

} // namespace trellick
