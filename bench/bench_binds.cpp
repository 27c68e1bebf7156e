#include "BenchInputs.h"
#include "WindowFixture.h"
#include "core/BindList.h"
#include "core/ScriptDocument.h"
#include "shell/BindsWindow.h"
#include "ui/MainWindow.h"
#include "widgets/DocumentView.h"
#include "widgets/FindBar.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QtTest>

using namespace trellick;

// The binds overview on 5 MB of config: the one pass that lists the binds,
// the whole refresh of the window, and what a keystroke costs while it is open.
class BenchBinds : public QObject, public test::WindowFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void listBinds5Mb();
    void listAndResolveAll5Mb();
    void overviewRefresh5Mb();
    void keystrokeWithOverviewOpen();
    void replaceAllIn5MbEditor();

private:
    void openOverview();

    QString m_config;
    QString m_autoexec;
};

void BenchBinds::initTestCase()
{
    m_config = bench::bigConfig();
    // Bound commands that run aliases, some of them nested.
    for (int i = 0; i < 200; ++i)
        m_autoexec += QStringLiteral("alias \"buy%1\" \"buy; menuselect %2; stage%1\"\r\n"
                                     "alias \"stage%1\" \"menuselect 1; say bought %1\"\r\n")
                          .arg(i)
                          .arg(i % 8 + 1);
    for (int i = 0; i < 20000; ++i)
        m_config += QStringLiteral("bind \"F%1\" \"buy%2\"\r\n").arg(i % 12 + 1).arg(i % 200);
}

void BenchBinds::listBinds5Mb()
{
    qsizetype rows = 0;
    QBENCHMARK {
        rows = listBinds(m_config).size();
    }
    QVERIFY(rows > 40000);
}

// What filtering or sorting by what the keys do costs once after a refresh.
void BenchBinds::listAndResolveAll5Mb()
{
    qsizetype rows = 0;
    QBENCHMARK {
        rows = listBinds(m_config, m_autoexec).size();
    }
    QVERIFY(rows > 40000);
}

// The main window holding both documents, with the overview open on them.
void BenchBinds::openOverview()
{
    openWindow();
    window->autoexecView()->setText(m_autoexec);
    window->configView()->setText(m_config);
    trigger(QStringLiteral("mnubinds"));
    QVERIFY(QTest::qWaitForWindowExposed(bindsWindow()));
}

void BenchBinds::overviewRefresh5Mb()
{
    openOverview();
    BindsWindow *binds = bindsWindow();
    QBENCHMARK {
        binds->refresh();
        QCoreApplication::processEvents();
    }
    QVERIFY(binds->proxy()->rowCount() > 40000);
    closeWindow();
}

void BenchBinds::keystrokeWithOverviewOpen()
{
    openOverview();
    auto *check2 = find<QPlainTextEdit>(QStringLiteral("check2"));
    check2->setFocus();
    check2->moveCursor(QTextCursor::End);
    QBENCHMARK {
        QTest::keyClick(check2, Qt::Key_X);
    }
    QVERIFY(bindsWindow()->refreshTimer()->isActive());
    closeWindow();
}

// Tens of thousands of hits, replaced as one step.
void BenchBinds::replaceAllIn5MbEditor()
{
    ScriptDocument config;
    config.setText(m_config);
    QPlainTextEdit check2;
    DocumentView view(&config, &check2);
    FindBar bar;
    bar.addEditor(&check2);
    bar.findChild<QLineEdit *>(QStringLiteral("findtext"))->setText(QStringLiteral("+attack"));
    bar.findChild<QLineEdit *>(QStringLiteral("replacetext"))->setText(QStringLiteral("+attack2"));
    int replaced = 0;
    QBENCHMARK_ONCE {
        replaced = bar.replaceAll();
    }
    QVERIFY(replaced > 20000);
    QVERIFY(config.text().contains(QStringLiteral("\"+attack2; say_team line 0\"\r\n")));
}

QTEST_MAIN(BenchBinds)
#include "bench_binds.moc"
