#pragma once

#include <QIODevice>

namespace trellick::test {

// A device that takes `room` bytes and then fails, as a disk that fills up
// part way through a write: the write that reaches the limit is cut short
// and reports only what it took, the next one fails.
class FailDevice : public QIODevice
{
public:
    explicit FailDevice(qint64 room) : m_room(room) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

    QByteArray written;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 len) override
    {
        const qint64 left = m_room - written.size();
        if (left <= 0) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        const qint64 taken = qMin(len, left);
        written.append(data, taken);
        return taken;
    }

private:
    qint64 m_room;
};

} // namespace trellick::test
