#pragma once

// Drives the tab controls the way a user does: drop-down entries are picked
// from the opened list, list entries clicked, text typed.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QGroupBox>
#include <QLabel>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

namespace trellick::test {

// What a control shows as its caption or text.
inline QString shownText(QWidget *w)
{
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->text();
    if (auto *g = qobject_cast<QGroupBox *>(w))
        return g->title();
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *e = qobject_cast<QPlainTextEdit *>(w))
        return e->toPlainText();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    return {};
}

// For a table of (name, caption, tip) rows: the named control inside `in`
// shows its caption and carries its tool tip.
inline void verifyCaptionAndTip(QWidget *in)
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, tip);
    QWidget *w = in->findChild<QWidget *>(name);
    QVERIFY2(w, qPrintable(name));
    QCOMPARE(shownText(w), caption);
    QCOMPARE(w->toolTip(), tip);
}

// Opens the list, moves to the entry and presses Return, which is a pick.
inline void pick(QComboBox *box, const QString &entry)
{
    QVERIFY(box);
    const int index = box->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(index >= 0, qPrintable(entry));
    box->showPopup();
    QAbstractItemView *view = box->view();
    QTRY_VERIFY(view->isVisible());
    view->setCurrentIndex(view->model()->index(index, box->modelColumn(), box->rootModelIndex()));
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(box->currentText(), entry);
}

// Replaces the drop-down's text by typing, without picking anything.
inline void typeInto(QComboBox *box, const QString &text)
{
    QVERIFY(box && box->lineEdit());
    box->lineEdit()->selectAll();
    QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(box->lineEdit(), text);
    QCOMPARE(box->currentText(), text);
}

inline void typeInto(QLineEdit *field, const QString &text)
{
    QVERIFY(field);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
    QCOMPARE(field->text(), text);
}

inline void typeInto(QPlainTextEdit *editor, const QString &text)
{
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClicks(editor, lines[i]);
    }
    QCOMPARE(editor->toPlainText(), text);
}

inline void clickRow(QListWidget *list, int row)
{
    QVERIFY(list && row >= 0 && row < list->count());
    QListWidgetItem *item = list->item(row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    QCOMPARE(list->currentRow(), row);
}

// Clicks the box's indicator (the middle of a wide box may be beside its text).
inline void clickBox(QCheckBox *box)
{
    QVERIFY(box);
    const bool was = box->isChecked();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
    QCOMPARE(box->isChecked(), !was);
}

inline QStringList entries(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

inline QStringList entries(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace trellick::test
