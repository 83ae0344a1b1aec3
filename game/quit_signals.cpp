/*
 * Turns SIGTERM and SIGHUP into a call of onSignal on the event loop: the handler writes one byte
 * to a non-blocking pipe, and a notifier on the read end drains it and calls onSignal.
 */
#include "game/quit_signals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace QuitSignals {

namespace {

int Pipe[2] = {-1, -1};

// Restores errno so the interrupted code sees its own; a failed write is ignored.
void Wake(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t put = ::write(Pipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

void Install(QObject* parent, std::function<void()> onSignal) {
    if (Pipe[0] < 0 && ::pipe2(Pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(Pipe[0], QSocketNotifier::Read, parent);
    QObject::connect(notifier, &QSocketNotifier::activated, parent, [onSignal = std::move(onSignal)] {
        char bytes[16];
        while (::read(Pipe[0], bytes, sizeof bytes) > 0) {
        }
        onSignal();
    });
    struct sigaction action {};
    action.sa_handler = Wake;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
}

}  // namespace QuitSignals
