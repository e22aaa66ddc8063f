#include "platform/QuitSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int pipeEnds[2] = {-1, -1};
unsigned grace = 3;
volatile sig_atomic_t asked = 0;

// Only async-signal-safe calls here.
void onSignal(int number) {
    if (asked) {
        signal(number, SIG_DFL);
        raise(number);
        return;
    }
    asked = 1;
    alarm(grace);  // SIGALRM's default ends the process if the quit hangs
    const char byte = char(number);
    [[maybe_unused]] const ssize_t written = write(pipeEnds[0], &byte, 1);
}
}  // namespace

namespace QuitSignals {
void install(std::function<void()> quit, unsigned graceSeconds) {
    if (pipeEnds[0] >= 0) return;
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pipeEnds) != 0) return;
    grace = graceSeconds;
    auto* notifier = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [quit = std::move(quit)] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = read(pipeEnds[1], &byte, 1);
        quit();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : {SIGTERM, SIGINT, SIGHUP}) sigaction(number, &action, nullptr);
}
}  // namespace QuitSignals
