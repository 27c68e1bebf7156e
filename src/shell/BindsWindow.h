#pragma once

#include "core/BindList.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QTimer;

namespace trellick {

class KeyCapture;
class KeyMapWindow;
class Prompts;
class ScriptDocument;

// The binds of the config document as table rows.
class BindTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Key, Press, Release, Command, Document, Line, Note, ColumnCount };
    static constexpr int EntryRole = Qt::UserRole + 1; // the row's index into entries()

    using QAbstractTableModel::QAbstractTableModel;
    // What a key does is worked out for the rows asked for, once: the rows
    // on screen, or all of them when the table is filtered or sorted by it.
    void setEntries(QList<BindEntry> entries, AliasTable aliases);
    const QList<BindEntry> &entries() const { return m_entries; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const BindEntry &resolved(int row) const;

    mutable QList<BindEntry> m_entries;
    mutable QList<bool> m_resolved;
    AliasTable m_aliases;
    // Many keys run the same command.
    mutable QHash<QString, std::pair<QString, QString>> m_expanded;
};

// The binds overview `binds`: every bind of the config document in the
// sortable, filterable table `bindtable`, following the documents as they
// are edited. Its actions change the config editor, each as one step its
// Undo takes back.
class BindsWindow : public QWidget
{
    Q_OBJECT
public:
    struct Parts {
        ScriptDocument *config;
        ScriptDocument *autoexec;
        QPlainTextEdit *configEditor; // where the edits are made
        KeyMapWindow *map;            // may be null
        Prompts *prompts;
        std::function<void(int line)> showLine; // brings the line forward in the config editor
        std::function<void()> keyUseRefresh;    // after a rebind or unbind, as after an insert
    };
    explicit BindsWindow(const Parts &parts, QWidget *parent = nullptr);

    QTableView *table() const { return m_table; }
    BindTableModel *bindModel() const { return m_model; }
    QSortFilterProxyModel *proxy() const { return m_proxy; }
    QTimer *refreshTimer() const { return m_refreshTimer; }

    // Reads the documents again, now.
    void refresh();
    // The entry of the selected row, or null.
    const BindEntry *selectedEntry() const;
    // Selects the row whose bind of `key` counts; false when it has none.
    bool selectKey(const QString &key);

    void jumpToSelected();
    bool rebindSelected(const QString &key);
    bool unbindSelected();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void scheduleRefresh();
    void onSelectionChanged();
    bool replaceInLine(const BindEntry &entry, qsizetype start, qsizetype length, const QString &text,
                       bool wholeLine);

    Parts m_p;
    BindTableModel *m_model;
    QSortFilterProxyModel *m_proxy;
    QTableView *m_table;
    QLineEdit *m_filter;
    QLabel *m_count;
    QComboBox *m_key;
    QPushButton *m_capture;
    KeyCapture *m_keyCapture = nullptr;
    QTimer *m_refreshTimer;
    bool m_stale = true;
};

} // namespace trellick
