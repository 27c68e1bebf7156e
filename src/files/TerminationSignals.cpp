/*
 * Installs one handler for SIGTERM, SIGHUP and SIGINT that writes the signal number as a single
 * byte into a non-blocking pipe. A QSocketNotifier on the pipe's read end calls readPipe from the
 * event loop, and readPipe emits received with that number. The pipe and the pending flag live at
 * file scope, so only one instance can be active at a time. endBy restores a signal's default
 * action and raises the signal again.
 */
#include "files/TerminationSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace trellick {

namespace {

constexpr int Caught[] = {SIGTERM, SIGHUP, SIGINT};
int signalPipe[2] = {-1, -1};
// Set by the first signal. Nothing but the destructor clears it, so every later signal takes the
// immediate path in onSignal.
volatile std::sig_atomic_t pending = 0;

// Only async-signal-safe calls in here.
extern "C" void onSignal(int signalNumber)
{
    // A second signal falls back to the default action and is raised again, which ends the process
    // without waiting for the event loop.
    if (pending) {
        std::signal(signalNumber, SIG_DFL);
        std::raise(signalNumber);
        return;
    }
    pending = signalNumber;
    // errno is saved and restored because write can change it under the code that was interrupted.
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &number, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    // On this early return m_notifier stays null and isActive() is false. That happens when
    // another instance already holds the pipe or pipe2 fails. O_NONBLOCK keeps the handler from
    // blocking on a full pipe.
    if (signalPipe[0] >= 0 || ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPipe);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : Caught)
        ::sigaction(number, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    if (!m_notifier)
        return;
    // The default actions are restored before the pipe closes, so no handler can write to a closed
    // descriptor.
    for (int number : Caught)
        std::signal(number, SIG_DFL);
    delete m_notifier;
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
    pending = 0;
}

void TerminationSignals::readPipe()
{
    unsigned char number = 0;
    if (::read(signalPipe[0], &number, 1) == 1)
        emit received(number);
}

void TerminationSignals::endBy(int signalNumber)
{
    // The default action is set and the signal unblocked before raising it, so raise ends the
    // process even if the signal was blocked.
    std::signal(signalNumber, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signalNumber);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    std::raise(signalNumber);
    // Only reached if the signal could not end the process.
    std::_Exit(128 + signalNumber);
}

} // namespace trellick
