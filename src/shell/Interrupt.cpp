#include "shell/Interrupt.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t g_requested = 0;

extern "C" void onSignal(int signal) {
    if (g_requested) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    g_requested = 1;
}

} // namespace

void Interrupt::install() {
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
}

bool Interrupt::requested() { return g_requested != 0; }
void Interrupt::request() { g_requested = 1; }
void Interrupt::reset() { g_requested = 0; }
