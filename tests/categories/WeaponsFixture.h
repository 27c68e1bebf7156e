#pragma once

#include "Controls.h"
#include "ScriptedPrompts.h"
#include "categories/StatsWindow.h"
#include "categories/StatsWindowHost.h"
#include "categories/WeaponsTab.h"
#include "ui/MainWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <memory>
#include <utility>

namespace trellick::test {

// The offscreen platform warns about every list popup it cannot raise or
// grab for; those lines would bury a real failure.
inline void quietPopupWarnings()
{
    static QtMessageHandler previous = nullptr;
    static bool installed = false;
    if (std::exchange(installed, true))
        return;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &msg) {
        if (type == QtWarningMsg && msg.startsWith(QLatin1String("This plugin does not support")))
            return;
        previous(type, context, msg);
    });
}

// A shown main window with the Weapons category ticked.
struct WeaponsFixture {
    ScriptedPrompts prompts;
    std::unique_ptr<MainWindow> window;

    void start()
    {
        quietPopupWarnings();
        window = std::make_unique<MainWindow>(prompts);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        checkBox("Check6")->setChecked(true);
    }

    template<typename T = QWidget>
    T *find(const QString &name) const
    {
        return control<T>(window.get(), name);
    }
    QComboBox *list(const QString &name) const { return find<QComboBox>(name); }
    QLabel *label(const QString &name) const { return find<QLabel>(name); }
    QCheckBox *checkBox(const QString &name) const { return find<QCheckBox>(name); }
    QString text(const QString &label) const { return this->label(label)->text(); }
    StatsWindowHost *stats() const { return window->statsWindows(); }

    static QStringList entries(const QComboBox *box)
    {
        QStringList l;
        for (int i = 0; i < box->count(); ++i)
            l << box->itemText(i);
        return l;
    }
};

// Picks an entry the way the user does: open the list, choose, press Enter.
inline void pick(QComboBox *box, const QString &entry)
{
    QVERIFY(box);
    const int index = box->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(index >= 0, qPrintable(QStringLiteral("%1 has no entry %2").arg(box->objectName(), entry)));
    box->showPopup();
    QAbstractItemView *view = box->view();
    QTRY_VERIFY(view->isVisible());
    view->setCurrentIndex(box->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(box->currentText(), entry);
}

// The enabled state a control has of its own, whether its page is usable or not.
inline bool ownEnabled(const QWidget *w)
{
    return !w->testAttribute(Qt::WA_Disabled);
}

} // namespace trellick::test
