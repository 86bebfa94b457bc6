/*
 * Holds the three report calls in one function-local static; install replaces all three together,
 * and each request runs its call only when one is connected.
 */
#include "design/ReportRequests.h"

#include <utility>

namespace {

struct Calls {
    ReportRequests::ForSheet costSheet;
    ReportRequests::ForSheet statistics;
    std::function<void()> clearGraph;
};

Calls& calls() {
    static Calls c;
    return c;
}

} // namespace

void ReportRequests::install(ForSheet costSheet, ForSheet statistics, std::function<void()> clearGraph) {
    // Assigning a whole Calls means every install replaces all three calls, and an empty function
    // leaves that one disconnected.
    calls() = {std::move(costSheet), std::move(statistics), std::move(clearGraph)};
}

void ReportRequests::zGenVhlCost(const DesignSheet& sheet) {
    if (calls().costSheet) calls().costSheet(sheet);
}

void ReportRequests::zGenVhlStats(const DesignSheet& sheet) {
    if (calls().statistics) calls().statistics(sheet);
}

void ReportRequests::clearGraph() {
    if (calls().clearGraph) calls().clearGraph();
}
