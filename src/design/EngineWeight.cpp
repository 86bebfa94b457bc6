/*
 * Looks up an engine's weight in tons in a table of 80 entries, one for each rating step of 5.
 */
#include "design/EngineWeight.h"

#include <array>

namespace {

// Ratings 5, 10, ... 400.
constexpr std::array<double, 80> kWeights = {
    0.5,  0.5,  0.5,  0.5,  0.5,  1,    1,    1,    1,    1.5,  // 5 to 50
    1.5,  1.5,  2,    2,    2,    2.5,  2.5,  3,    3,    3,    // 55 to 100
    3.5,  3.5,  4,    4,    4,    4.5,  4.5,  5,    5,    5.5,  // 105 to 150
    5.5,  6,    6,    6,    7,    7,    7.5,  7.5,  8,    8.5,  // 155 to 200
    8.5,  9,    9.5,  10,   10,   10.5, 11,   11.5, 12,   12.5, // 205 to 250
    13,   13.5, 14,   14.5, 15.5, 16,   16.5, 17.5, 18,   19,   // 255 to 300
    19.5, 20.5, 21.5, 22.5, 23.5, 24.5, 25.5, 27,   28.5, 29.5, // 305 to 350
    31.5, 33,   34.5, 36.5, 38.5, 41,   43.5, 46,   49,   52.5, // 355 to 400
};

} // namespace

double zGetEngineWeight(int rating) {
    if (rating < 5 || rating > 400 || rating % 5 != 0) return 100.0;
    // The slot is rating / 5 - 1. Rating 100 takes slot 19, which is 3 tons, and rating 400 takes
    // slot 79, which is 52.5 tons.
    return kWeights[static_cast<std::size_t>(rating / 5 - 1)];
}
