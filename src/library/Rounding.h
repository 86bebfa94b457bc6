#pragma once

#include "library/NumText.h"

// The rounding rules work on the decimal text of their argument, not on its binary form, so a
// value that differs from a step only beyond its last significant digit counts as that step.
// Each returns its argument unchanged when the text has no point. A text argument that holds
// no number throws KError(TypeMismatch).
double zWholePart(const NumArg& x);
double zRoundUp(const NumArg& x);
double zRoundUpHalf(const NumArg& x);
double zRoundUpQuarter(const NumArg& x);
double zRoundUpTenth(const NumArg& x);
