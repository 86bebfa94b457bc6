#pragma once

#include <QMargins>
#include <QRect>

// Where a window goes on a screen, as a function of geometry alone, so that every case can be
// tested without a screen.
namespace WindowFit {

// The geometry of a window that asks for `wanted` (its inside, without the frame of width
// `frame` the desktop draws around it) on a screen whose free area is `available`: no larger
// than the free area and inside it whole, frame included; where it cannot, its top left corner
// stays on the screen. A window that sticks out is first made smaller where it stands, down to
// `least`, so that it does not cover what lies above or left of it; then it is moved in. An
// empty free area changes nothing.
QRect fit(const QRect& wanted, const QRect& available, const QMargins& frame = {}, const QSize& least = {});

} // namespace WindowFit
