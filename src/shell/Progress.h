#pragma once

#include <QElapsedTimer>
#include <QString>

#include <cstdio>

// Progress of a long run on standard error: on a terminal one line redrawn in place, with a
// bar, the count and the rate; otherwise (a log file, a pipe) a line every hundred designs, so
// the output stays readable.
class Progress {
public:
    // quiet: nothing is written at all.
    Progress(qsizetype total, std::FILE* out, bool terminal, bool quiet = false);
    void step();
    // Ends the redrawn line, or writes the last count when it was not a multiple of a hundred.
    void finish();

    static bool isTerminal(std::FILE* out);

private:
    void draw();

    qsizetype m_total;
    qsizetype m_done = 0;
    std::FILE* m_out;
    bool m_terminal;
    bool m_quiet;
    bool m_finished = false;
    QElapsedTimer m_clock;
    qint64 m_lastDrawMs = -1;
};
