/*
 * Lists the binds of the config document with their expanded actions, and lets the user jump to,
 * unbind or rebind one. BindTableModel holds the binds and the alias table from the autoexec
 * document, and expands each row's press and release only when first read, caching by command.
 * BindsWindow shows the model through a sorting, filtering proxy and rereads both documents 300 ms
 * after the last change, or on being shown when it changed while hidden. Each edit maps the proxy
 * selection to a model row and checks that the editor line still matches the listed text. It then
 * edits the config editor in one undo step and refreshes at once. The selection and the key map
 * window's highlight follow each other.
 */
#include "shell/BindsWindow.h"

#include "core/KeyVocabulary.h"
#include "core/LineFormats.h"
#include "core/ScriptDocument.h"
#include "core/TextSearch.h"
#include "shell/KeyMapWindow.h"
#include "ui/KeyCapture.h"
#include "ui/KeyChecks.h"
#include "widgets/EditorLines.h"
#include "widgets/Prompts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace trellick {

namespace {
// Every bind comes from the config document, so the Document column shows this one name on every
// row.
const QString DocumentName = QStringLiteral("config.cfg");
const QColor RepeatedKey(255, 236, 200);
const QColor Overridden(128, 128, 128);
} // namespace

// Both the resolved flags and the expansion cache are cleared, since a new alias table can expand
// the same command differently.
void BindTableModel::setEntries(QList<BindEntry> entries, AliasTable aliases)
{
    beginResetModel();
    m_entries = std::move(entries);
    m_resolved = QList<bool>(m_entries.size(), false);
    m_aliases = std::move(aliases);
    m_expanded.clear();
    endResetModel();
}

// A row is expanded the first time it is read. A command already expanded for another row copies
// that result; otherwise resolveBind fills press and release and the result is cached by command
// text. For example, ten rows bound to one command expand only once.
const BindEntry &BindTableModel::resolved(int row) const
{
    BindEntry &e = m_entries[row];
    if (!m_resolved[row]) {
        auto known = m_expanded.constFind(e.command);
        if (known == m_expanded.cend()) {
            resolveBind(e, m_aliases);
            m_expanded.insert(e.command, {e.press, e.release});
        } else {
            e.press = known->first;
            e.release = known->second;
        }
        m_resolved[row] = true;
    }
    return e;
}

int BindTableModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent has no rows, as a table model requires.
    return parent.isValid() ? 0 : int(m_entries.size());
}

int BindTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant BindTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only the horizontal display-role headers are supplied here; everything else comes from the
    // base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Key: return QStringLiteral("Key");
    case Press: return QStringLiteral("Press runs");
    case Release: return QStringLiteral("Release runs");
    case Command: return QStringLiteral("Bound command");
    case Document: return QStringLiteral("Document");
    case Line: return QStringLiteral("Line");
    case Note: return QStringLiteral("Note");
    default: return {};
    }
}

QVariant BindTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const BindEntry &e = m_entries[index.row()];
    const bool overridden = e.timesBound > 1 && e.line != e.winningLine;
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Key: return e.key;
        // Press and Release are expanded only here. Because the proxy filters on every column, any
        // filter text expands every row.
        case Press: return resolved(index.row()).press;
        case Release: return resolved(index.row()).release;
        case Command: return e.command;
        case Document: return DocumentName;
        case Line: return e.line;
        case Note:
            if (e.timesBound < 2)
                return QString();
            return overridden ? QStringLiteral("Bound %1 times; line %2 counts").arg(e.timesBound).arg(e.winningLine)
                              : QStringLiteral("Bound %1 times; this line counts").arg(e.timesBound);
        }
        break;
    case Qt::ToolTipRole:
        // The Note column's tooltip repeats the note; every other cell shows the bind's whole
        // line.
        return index.column() == Note ? data(index, Qt::DisplayRole) : QVariant(e.lineText);
    case Qt::BackgroundRole:
        // Every row of a repeated key gets the pale background, including the one that counts.
        if (e.timesBound > 1)
            return RepeatedKey;
        break;
    case Qt::ForegroundRole:
        if (overridden)
            return Overridden;
        // Text is black on the pale background, whatever the palette's text colour is.
        if (e.timesBound > 1)
            return QColor(Qt::black);
        break;
    case EntryRole:
        // EntryRole gives the source row, which stays valid after the proxy sorts or filters.
        return index.row();
    }
    return {};
}

BindsWindow::BindsWindow(const Parts &parts, QWidget *parent) : QWidget(parent, Qt::Window), m_p(parts)
{
    setObjectName(QStringLiteral("binds"));
    setWindowTitle(QStringLiteral("Binds Overview"));
    auto *column = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    auto *filterLabel = new QLabel(QStringLiteral("&Filter:"), this);
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("bindfilter"));
    m_filter->setClearButtonEnabled(true);
    m_filter->setPlaceholderText(QStringLiteral("key, command or alias"));
    filterLabel->setBuddy(m_filter);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("bindcount"));
    top->addWidget(filterLabel);
    top->addWidget(m_filter, 1);
    top->addWidget(m_count);
    column->addLayout(top);

    m_model = new BindTableModel(this);
    m_proxy = new QSortFilterProxyModel(this);
    m_proxy->setSourceModel(m_model);
    // A column of -1 matches the filter text against every column, the expanded ones included.
    m_proxy->setFilterKeyColumn(-1);
    m_proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_proxy->setSortCaseSensitivity(Qt::CaseInsensitive);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("bindtable"));
    m_table->setModel(m_proxy);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSortingEnabled(true);
    // Sorting by line at the start shows the binds in document order.
    m_table->sortByColumn(BindTableModel::Line, Qt::AscendingOrder);
    m_table->verticalHeader()->hide();
    // Rows are sized from the font, which keeps them compact while fitting the text.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->setWordWrap(false);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->horizontalHeader()->resizeSection(BindTableModel::Key, 80);
    m_table->horizontalHeader()->resizeSection(BindTableModel::Press, 220);
    m_table->horizontalHeader()->resizeSection(BindTableModel::Release, 140);
    m_table->horizontalHeader()->resizeSection(BindTableModel::Command, 160);
    m_table->horizontalHeader()->resizeSection(BindTableModel::Document, 80);
    m_table->horizontalHeader()->resizeSection(BindTableModel::Line, 50);
    column->addWidget(m_table, 1);

    auto *actions = new QHBoxLayout;
    auto *jump = new QPushButton(QStringLiteral("&Go to Line"), this);
    jump->setObjectName(QStringLiteral("bindjump"));
    auto *unbind = new QPushButton(QStringLiteral("&Unbind"), this);
    unbind->setObjectName(QStringLiteral("bindunbind"));
    auto *keyLabel = new QLabel(QStringLiteral("Rebind &to:"), this);
    m_key = new QComboBox(this);
    m_key->setObjectName(QStringLiteral("bindkey"));
    for (const KeyInfo &key : keyVocabulary())
        m_key->addItem(key.name);
    // No key is chosen at first; Rebind with an empty box only beeps.
    m_key->setCurrentIndex(-1);
    m_key->setMinimumContentsLength(10);
    keyLabel->setBuddy(m_key);
    m_capture = new QPushButton(QStringLiteral("Press a key..."), this);
    m_capture->setObjectName(QStringLiteral("bindcapture"));
    m_capture->setToolTip(QStringLiteral("Press the key, mouse button or wheel to rebind to; Escape cancels"));
    auto *rebind = new QPushButton(QStringLiteral("&Rebind"), this);
    rebind->setObjectName(QStringLiteral("bindrebind"));
    actions->addWidget(jump);
    actions->addWidget(unbind);
    actions->addStretch(1);
    actions->addWidget(keyLabel);
    actions->addWidget(m_key);
    actions->addWidget(m_capture);
    actions->addWidget(rebind);
    column->addLayout(actions);

    // A key captured through the button or the box rebinds the selected row at once.
    m_keyCapture = new KeyCapture({m_capture, m_key, nullptr}, this);
    connect(m_keyCapture, &KeyCapture::captured, this, [this](const QString &key) { rebindSelected(key); });
    connect(jump, &QPushButton::clicked, this, &BindsWindow::jumpToSelected);
    connect(m_table, &QTableView::doubleClicked, this, &BindsWindow::jumpToSelected);
    connect(unbind, &QPushButton::clicked, this, &BindsWindow::unbindSelected);
    connect(rebind, &QPushButton::clicked, this, [this] { rebindSelected(m_key->currentText()); });
    // The filter is a fixed string, so characters such as '*' match themselves. The count label
    // follows every change of the filter.
    connect(m_filter, &QLineEdit::textChanged, m_proxy, &QSortFilterProxyModel::setFilterFixedString);
    connect(m_filter, &QLineEdit::textChanged, this, [this] {
        m_count->setText(QStringLiteral("%1 of %2 binds").arg(m_proxy->rowCount()).arg(m_model->rowCount()));
    });
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &BindsWindow::onSelectionChanged);

    // Typing goes on for a while; the table catches up once it pauses.
    m_refreshTimer = new QTimer(this);
    // start() restarts a running timer, so refresh runs 300 ms after the last change, not after
    // the first.
    m_refreshTimer->setSingleShot(true);
    m_refreshTimer->setInterval(300);
    connect(m_refreshTimer, &QTimer::timeout, this, &BindsWindow::refresh);
    // Both documents matter: binds come from the config text and aliases from the autoexec text.
    connect(m_p.config, &ScriptDocument::textChanged, this, &BindsWindow::scheduleRefresh);
    connect(m_p.autoexec, &ScriptDocument::textChanged, this, &BindsWindow::scheduleRefresh);
    if (m_p.map)
        connect(m_p.map, &KeyMapWindow::keyClicked, this, [this](const QString &key) {
            // A key on the map selects its bind when it is listed and visible. Otherwise the key
            // goes into the rebind box.
            if (!selectKey(key)) {
                // A free key: offered as the key to rebind to.
                m_key->setCurrentText(key);
            }
        });
    // Never larger than the screen, however large the scale makes it.
    resize(QSize(860, 420).boundedTo(screen()->availableSize()));
    // The table is filled at once, so the window never shows an empty list.
    refresh();
}

void BindsWindow::showEvent(QShowEvent *event)
{
    // Changes made while the window was hidden are read before it appears.
    if (m_stale)
        refresh();
    QWidget::showEvent(event);
}

void BindsWindow::hideEvent(QHideEvent *event)
{
    // The frame on the map belongs to this window's selection.
    if (m_p.map)
        m_p.map->highlightKey(QString());
    QWidget::hideEvent(event);
}

void BindsWindow::scheduleRefresh()
{
    // m_stale is set even while the timer runs, so selectKey, rebindSelected and unbindSelected
    // refresh first instead of acting on old rows.
    m_stale = true;
    // A hidden window reads the documents when it is shown again.
    if (isVisible())
        m_refreshTimer->start();
}

void BindsWindow::refresh()
{
    // The pending timer is stopped because this call already does its work.
    m_refreshTimer->stop();
    m_stale = false;
    // The selection survives when its bind is still there, by key and line,
    // else by key.
    const BindEntry *selected = selectedEntry();
    // Key and line are copied before setEntries, because `selected` points into the list that
    // setEntries replaces.
    const QString key = selected ? selected->key : QString();
    const int line = selected ? selected->line : 0;
    m_model->setEntries(listBinds(m_p.config->text()), aliasDefinitions(m_p.autoexec->text()));
    m_count->setText(QStringLiteral("%1 of %2 binds").arg(m_proxy->rowCount()).arg(m_model->rowCount()));
    if (key.isEmpty())
        return;
    const QList<BindEntry> &entries = m_model->entries();
    int best = -1;
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].key.compare(key, Qt::CaseInsensitive) != 0)
            continue;
        if (best < 0 || entries[i].line == line)
            best = i;
    }
    if (best < 0)
        return;
    const QModelIndex at = m_proxy->mapFromSource(m_model->index(best, 0));
    // A row hidden by the filter maps to an invalid index and is left unselected.
    if (at.isValid())
        m_table->selectionModel()->select(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

const BindEntry *BindsWindow::selectedEntry() const
{
    // The selection is single, so the first row is the only one.
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return nullptr;
    const int source = m_proxy->mapToSource(rows.first()).row();
    if (source < 0 || source >= m_model->entries().size())
        return nullptr;
    // The pointer stays valid only until the next refresh replaces the entries.
    return &m_model->entries()[source];
}

bool BindsWindow::selectKey(const QString &key)
{
    if (m_stale)
        refresh();
    const QList<BindEntry> &entries = m_model->entries();
    // The search runs from the end, so for a key bound several times the last listed row is taken.
    // If that row is hidden by the filter, false is returned and the selection is left as it was.
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        if (entries[i].key.compare(key, Qt::CaseInsensitive) != 0)
            continue;
        const QModelIndex at = m_proxy->mapFromSource(m_model->index(int(i), 0));
        if (!at.isValid())
            return false;
        m_table->selectionModel()->select(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_table->scrollTo(at);
        return true;
    }
    // Clearing the selection also clears the map's frame through onSelectionChanged.
    m_table->clearSelection();
    return false;
}

void BindsWindow::onSelectionChanged()
{
    if (!m_p.map)
        return;
    const BindEntry *entry = selectedEntry();
    // An empty key removes the frame from the map.
    m_p.map->highlightKey(entry ? entry->key : QString());
}

void BindsWindow::jumpToSelected()
{
    const BindEntry *entry = selectedEntry();
    // showLine is optional, and the line number is 1-based as in the table.
    if (entry && m_p.showLine)
        m_p.showLine(entry->line);
}

bool BindsWindow::replaceInLine(const BindEntry &entry, qsizetype start, qsizetype length, const QString &text,
                                bool wholeLine)
{
    QPlainTextEdit *editor = m_p.configEditor;
    const int line = entry.line;
    // The table may be a moment behind the typing; never edit a line that
    // is no longer the one listed.
    if (line < 1 || line > editorlines::count(editor) || editorlines::text(editor, line) != entry.lineText) {
        refresh();
        m_p.prompts->beep();
        return false;
    }
    const editorlines::Span span = editorlines::span(editor, line);
    // One editor edit, one undo step; the editor's line breaks reach the
    // document as its own line ends.
    QTextCursor cursor(editor->document());
    cursor.beginEditBlock();
    if (wholeLine) {
        // The line and one line break: the following one, or for the last
        // line the one before it.
        if (editorlines::hasNext(editor, line)) {
            cursor.setPosition(span.start);
            cursor.setPosition(editorlines::span(editor, line + 1).start, QTextCursor::KeepAnchor);
        } else if (line > 1) {
            cursor.setPosition(editorlines::span(editor, line - 1).end);
            cursor.setPosition(span.end, QTextCursor::KeepAnchor);
        } else {
            cursor.setPosition(span.start);
            cursor.setPosition(span.end, QTextCursor::KeepAnchor);
        }
    } else {
        // Start and length are columns within the line, turned into document positions.
        cursor.setPosition(editorlines::position(editor, line, start));
        cursor.setPosition(editorlines::position(editor, line, start + length), QTextCursor::KeepAnchor);
    }
    cursor.insertText(text);
    cursor.endEditBlock();
    // The refresh runs now rather than waiting for the timer, so the table and any entry pointers
    // match the edited text at once.
    refresh();
    if (m_p.keyUseRefresh)
        m_p.keyUseRefresh();
    return true;
}

bool BindsWindow::rebindSelected(const QString &key)
{
    if (m_stale)
        refresh();
    const BindEntry *selected = selectedEntry();
    // A key that is empty after trimming, or that contains a double quote, is refused with a beep.
    const QString wanted = key.trimmed();
    if (!selected || wanted.isEmpty() || wanted.contains(u'"')) {
        m_p.prompts->beep();
        return false;
    }
    // The entry is copied because replaceInLine refreshes the model, which frees the row that
    // `selected` points to.
    const BindEntry entry = *selected;
    // The same check and message as picking a key for an insert.
    if (findText(m_p.config->text(), lines::keySearchKey(wanted), SearchMode::WholeWord) >= 0) {
        m_p.prompts->message(Prompts::Icon::Warning, keyInUseMessage());
        return false;
    }
    // Only the key's text at keyStart is replaced. The selection then follows the key under its
    // new name.
    if (!replaceInLine(entry, entry.keyStart, entry.key.size(), wanted, false))
        return false;
    selectKey(wanted);
    return true;
}

bool BindsWindow::unbindSelected()
{
    if (m_stale)
        refresh();
    const BindEntry *selected = selectedEntry();
    if (!selected) {
        m_p.prompts->beep();
        return false;
    }
    // The entry is copied for the same reason as in rebindSelected.
    const BindEntry entry = *selected;
    // A bind that is alone on its line takes the whole line with it.
    if (entry.commandsOnLine == 1)
        return replaceInLine(entry, 0, 0, QString(), true);
    // The line holds other commands too: only this one goes, with the ';'
    // that joined it to its neighbour.
    const QString &line = entry.lineText;
    qsizetype start = entry.commandStart;
    qsizetype end = start + entry.commandLength;
    qsizetype after = end;
    while (after < line.size() && line[after].isSpace())
        ++after;
    // The following ';' goes when there is one. Otherwise the preceding one goes. For example,
    // removing the first command of "bind a x; bind b y" leaves "bind b y", and removing the
    // second leaves "bind a x".
    if (after < line.size() && line[after] == u';') {
        end = after + 1;
        while (end < line.size() && line[end].isSpace())
            ++end;
    } else {
        qsizetype before = start;
        while (before > 0 && line[before - 1].isSpace())
            --before;
        if (before > 0 && line[before - 1] == u';')
            start = before - 1;
    }
    return replaceInLine(entry, start, end - start, QString(), false);
}

} // namespace trellick
