/*
 * Keeps a single flag that the signal handler sets and the frame loops poll; nothing resets it, so
 * a request stays in force.
 */
#include "app/stop_signals.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace aj {

namespace {
// A type the handler may write even while the main code is reading it.
volatile std::sig_atomic_t requested = 0;

extern "C" void onStopSignal(int) { requested = 1; }
}  // namespace

void installStopSignals() {
    struct sigaction sa {};
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(sig, &sa, nullptr);
}

bool stopRequested() { return requested != 0; }

}  // namespace aj
