/*
 * Reports run progress on a stream, either as a bar redrawn in place or as count lines; quiet
 * silences both, as it also clears the terminal flag. Call step once per design and finish once at
 * the end; a second finish does nothing.
 */
#include "shell/Progress.h"

#include <unistd.h>

namespace {
constexpr int kBarWidth = 30;
constexpr qsizetype kLineEvery = 100;
constexpr qint64 kRedrawMs = 100;
} // namespace

Progress::Progress(qsizetype total, std::FILE* out, bool terminal, bool quiet)
    : m_total(total), m_out(out), m_terminal(terminal && !quiet), m_quiet(quiet) {
    m_clock.start();
}

bool Progress::isTerminal(std::FILE* out) {
    return ::isatty(::fileno(out)) == 1;
}

void Progress::step() {
    ++m_done;
    if (m_terminal) {
        const qint64 now = m_clock.elapsed();
        // The first step, the last step and any step at least kRedrawMs after the last drawing
        // redraw the bar.
        if (m_done == m_total || m_lastDrawMs < 0 || now - m_lastDrawMs >= kRedrawMs) {
            m_lastDrawMs = now;
            draw();
        }
    } else if (!m_quiet && m_done % kLineEvery == 0) {
        std::fprintf(m_out, "kestrum: %lld of %lld designs\n", static_cast<long long>(m_done),
                     static_cast<long long>(m_total));
        std::fflush(m_out);
    }
}

void Progress::draw() {
    // 10 of 40 done gives 300 / 40, truncated to 7 marks; a total of 0 fills the bar.
    const int filled = m_total > 0 ? static_cast<int>(kBarWidth * m_done / m_total) : kBarWidth;
    const double seconds = static_cast<double>(m_clock.elapsed()) / 1000.0;
    const double rate = seconds > 0 ? static_cast<double>(m_done) / seconds : 0.0;
    const QByteArray bar = QByteArray(filled, '#') + QByteArray(kBarWidth - filled, '-');
    std::fprintf(m_out, "\r[%s] %lld/%lld  %.1f/s", bar.constData(), static_cast<long long>(m_done),
                 static_cast<long long>(m_total), rate);
    std::fflush(m_out);
}

void Progress::finish() {
    if (m_finished) return;
    m_finished = true;
    if (m_terminal) {
        if (m_done > 0) {
            draw();
            std::fputc('\n', m_out);
        }
    } else if (!m_quiet && m_done % kLineEvery != 0 && m_done > kLineEvery) {
        std::fprintf(m_out, "kestrum: %lld of %lld designs\n", static_cast<long long>(m_done),
                     static_cast<long long>(m_total));
    }
    std::fflush(m_out);
}
