/*
 * Carries SIGTERM from signal context into the Qt event loop: the handler writes to one end of a
 * socket pair, and a notifier on the other end drains it and quits the application. The
 * descriptors are file-scope because a signal handler receives no object pointer, so instances
 * must not overlap.
 */
#include "bridge/app/TerminationSignal.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Written by the handler, read by the event loop; -1 while no handler is installed.
int gTerminationPipe[2] = { -1, -1 };

} // namespace

TerminationSignal::TerminationSignal(QObject* parent)
    : QObject(parent)
{
    // Non-blocking ends let the handler return even when the buffer is full, and let the drain
    // loop in OnSignal stop at an empty socket.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, gTerminationPipe) != 0) {
        qWarning() << "TerminationSignal : no socket pair; SIGTERM ends the program at once:"
                   << strerror(errno);
        gTerminationPipe[0] = gTerminationPipe[1] = -1;
        return;
    }
    mNotifier = new QSocketNotifier(gTerminationPipe[0], QSocketNotifier::Read, this);
    connect(mNotifier, &QSocketNotifier::activated, this, &TerminationSignal::OnSignal);
    // Installed last, so the first signal already finds the pair and its notifier.
    struct sigaction action = {};
    action.sa_handler = &TerminationSignal::Handle;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

TerminationSignal::~TerminationSignal()
{
    if (!mNotifier)
        return;
    ::signal(SIGTERM, SIG_DFL);
    delete mNotifier;
    ::close(gTerminationPipe[0]);
    ::close(gTerminationPipe[1]);
    gTerminationPipe[0] = gTerminationPipe[1] = -1;
}

void TerminationSignal::Handle(int)
{
    // The interrupted code may be about to read errno, which write can change.
    const int saved = errno;
    const char byte = 1;
    // A full socket already holds a wake-up; nothing more is needed.
    [[maybe_unused]] const ssize_t written = ::write(gTerminationPipe[1], &byte, 1);
    errno = saved;
}

void TerminationSignal::OnSignal()
{
    char bytes[16];
    while (::read(gTerminationPipe[0], bytes, sizeof bytes) > 0) { }
    qDebug() << "TerminationSignal : SIGTERM; leaving the event loop";
    QCoreApplication::quit();
}
