#include "shell/Interrupt.h"

#include <csignal>

namespace {

// The one namespace-level variable the program keeps, and it must be one: a POSIX signal handler
// can reach nothing but a volatile sig_atomic_t with static storage, so the signal it caught
// cannot live in an object that the run owns.
volatile std::sig_atomic_t g_signal = 0;

extern "C" void onSignal(int signal) {
    if (g_signal != 0) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    g_signal = signal;
}

} // namespace

void Interrupt::install() {
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
}

bool Interrupt::requested() {
    return g_signal != 0;
}
int Interrupt::exitStatus() {
    return 128 + (g_signal != 0 ? static_cast<int>(g_signal) : SIGINT);
}
void Interrupt::request(int signal) {
    g_signal = signal;
}
void Interrupt::reset() {
    g_signal = 0;
}
