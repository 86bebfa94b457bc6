#include "library/WindowFit.h"

#include <algorithm>

namespace {

// The length of a span that starts at `start` and wants `length`, made shorter to end inside
// [low, low + room) where it can stay at least `least` long.
int shortened(int start, int length, int low, int room, int least) {
    const int left = low + room - start;
    if (length <= left || least <= 0) return length;
    return std::max(least, left);
}

// The start of a span of length `length` moved inside [low, low + room): the low end wins where
// the span is the longer.
int inside(int start, int length, int low, int room) {
    return std::max(low, std::min(start, low + room - length));
}

} // namespace

QRect WindowFit::fit(const QRect& wanted, const QRect& available, const QMargins& frame, const QSize& least) {
    if (available.isEmpty() || wanted.isEmpty()) return wanted;
    const int across = frame.left() + frame.right();
    const int down = frame.top() + frame.bottom();
    int width = std::max(1, std::min(wanted.width(), available.width() - across));
    int height = std::max(1, std::min(wanted.height(), available.height() - down));
    width = shortened(wanted.left() - frame.left(), width + across, available.left(), available.width(),
                      least.width() > 0 ? least.width() + across : 0) -
            across;
    height = shortened(wanted.top() - frame.top(), height + down, available.top(), available.height(),
                       least.height() > 0 ? least.height() + down : 0) -
             down;
    const int left =
        inside(wanted.left() - frame.left(), width + across, available.left(), available.width());
    const int top = inside(wanted.top() - frame.top(), height + down, available.top(), available.height());
    return QRect(left + frame.left(), top + frame.top(), width, height);
}
