#pragma once

// What every benchmark shares: the frame its figures are compared with, and how its runs are
// summed up. A figure is the median of its runs, never the best or the mean, so that the ratios
// of different benchmarks can be set side by side; a measured path and its floor take turns, so
// that a busy spell of a shared machine falls on both alike.

#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <vector>

namespace bench {

// One frame of a 60 Hz screen, in ms.
constexpr double kFrameMs = 1000.0 / 60.0;

// `ms` as a percentage of one frame.
inline double frameShare(double ms) {
    return 100.0 * ms / kFrameMs;
}

// The median of `values`; 0 for none.
inline double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2) return *middle;
    return (*middle + *std::max_element(values.begin(), middle)) / 2.0;
}

using Step = std::function<void()>;

// The time of one run of `timed`, in ms; `before` runs ahead of it, off the clock.
inline double runMs(const Step& timed, const Step& before = {}) {
    if (before) before();
    QElapsedTimer timer;
    timer.start();
    timed();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The median of `runs` runs of `timed`, in ms.
inline double medianMs(int runs, const Step& timed, const Step& before = {}) {
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(runs));
    for (int i = 0; i < runs; ++i)
        ms.push_back(runMs(timed, before));
    return median(std::move(ms));
}

// A measured path and its floor, each the median of its runs.
struct Measured {
    double measured = 0.0;
    double floor = 0.0;
    double ratio() const { return floor > 0.0 ? measured / floor : 0.0; }
};

// Collects the runs of a measured path and its floor, taken in turn, and gives their medians.
class Runs {
public:
    void add(double measured, double floor) {
        m_measured.push_back(measured);
        m_floor.push_back(floor);
    }
    Measured medians() const { return {median(m_measured), median(m_floor)}; }
    int count() const { return static_cast<int>(m_measured.size()); }

private:
    std::vector<double> m_measured;
    std::vector<double> m_floor;
};

// `runs` runs of `timed` and of `floorTimed`, taking turns; each `before` runs ahead of its own
// step, off the clock.
inline Measured medianPair(int runs, const Step& timed, const Step& floorTimed, const Step& before = {},
                           const Step& floorBefore = {}) {
    Runs all;
    for (int i = 0; i < runs; ++i) {
        const double measured = runMs(timed, before);
        all.add(measured, runMs(floorTimed, floorBefore));
    }
    return all.medians();
}

} // namespace bench
