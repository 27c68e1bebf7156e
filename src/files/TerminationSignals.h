#pragma once

#include <QObject>

class QSocketNotifier;

namespace trellick {

// Turns SIGTERM, SIGHUP and SIGINT into a Qt signal on the main thread, so
// that the program can leave its recovery copies before it ends. The
// handler itself only writes the number into a pipe; a second signal that
// arrives before the first was handled (a hung program) ends it at once.
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    bool isActive() const { return m_notifier != nullptr; }

    // Ends the process the way the signal's default action does, so that
    // whoever sent it sees the program ended by it.
    [[noreturn]] static void endBy(int signalNumber);

signals:
    void received(int signalNumber);

private:
    void readPipe();

    QSocketNotifier *m_notifier = nullptr;
};

} // namespace trellick
