#pragma once

#include <functional>

class DesignSheet;

// The cost and statistics windows belong to the reports, a layer above the design. A design
// window reaches them through these calls, which the application connects at start; with
// nothing connected they do nothing.
namespace ReportRequests {

using ForSheet = std::function<void(const DesignSheet&)>;

// Connects the calls; empty functions disconnect them.
void install(ForSheet costSheet, ForSheet statistics, std::function<void()> clearGraph);

// The construction bill of the design, shown modally ("&Cost Sheet").
void zGenVhlCost(const DesignSheet& sheet);
// The combat statistics of the design, shown modally ("S&tatistics").
void zGenVhlStats(const DesignSheet& sheet);
// Empties the statistics graph; clearing a design's selected list does it.
void clearGraph();

} // namespace ReportRequests
