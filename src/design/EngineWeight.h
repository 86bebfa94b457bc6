#pragma once

// Weight in tons of an engine of the given rating, before the engine type is applied. Ratings
// run from 5 to 400 in steps of 5; any other rating weighs 100 tons.
double zGetEngineWeight(int rating);
