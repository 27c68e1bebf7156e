#include "FailDevice.h"
#include "files/FileAccess.h"

#include <QBuffer>
#include <QTest>

using namespace trellick;
using namespace trellick::test;

// Saves and recovery copies hand their bytes to a device; one that takes
// only part of them must never count as written.
class TestShortWrites : public QObject
{
    Q_OBJECT

private slots:
    void writeAllBytes_data()
    {
        QTest::addColumn<qint64>("room");
        QTest::addColumn<bool>("written");
        QTest::newRow("nothing fits") << qint64(0) << false;
        QTest::newRow("cut short part way") << qint64(10) << false;
        QTest::newRow("one byte short") << qint64(26) << false;
        QTest::newRow("exactly fits") << qint64(27) << true;
        QTest::newRow("room to spare") << qint64(4096) << true;
    }
    void writeAllBytes()
    {
        QFETCH(qint64, room);
        QFETCH(bool, written);
        const QByteArray bytes("bind \"w\" \"+forward\"\r\nbind\r\n");
        QCOMPARE(bytes.size(), 27);
        FailDevice device(room);
        QString error;
        QCOMPARE(trellick::writeAllBytes(device, bytes, error), written);
        QCOMPARE(error.isEmpty(), written);
        if (!written)
            QCOMPARE(error, QStringLiteral("No space left on device"));
        QCOMPARE(device.written, bytes.left(room));
    }

    // A device that takes a little at a time, without failing, gets it all.
    void writeAllBytes_keepsWritingAfterAPartialWrite()
    {
        class Trickle : public QBuffer
        {
        protected:
            qint64 writeData(const char *data, qint64 len) override { return QBuffer::writeData(data, qMin(len, 3)); }
        } device;
        device.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        QString error;
        QVERIFY(trellick::writeAllBytes(device, QByteArray("alias \"x\" \"y\""), error));
        QCOMPARE(device.data(), QByteArray("alias \"x\" \"y\""));
    }

    // A device that takes nothing and reports nothing is no endless loop.
    void writeAllBytes_stopsWhenNothingIsTaken()
    {
        class Stuck : public QBuffer
        {
        protected:
            qint64 writeData(const char *, qint64) override { return 0; }
        } device;
        device.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        QString error;
        QVERIFY(!trellick::writeAllBytes(device, QByteArray("abc"), error));
        QCOMPARE(error, QStringLiteral("Only 0 of 3 bytes could be written."));
    }
};

QTEST_GUILESS_MAIN(TestShortWrites)
#include "tst_shortwrites.moc"
