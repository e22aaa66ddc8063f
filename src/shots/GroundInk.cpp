/*
 * Finds the ground as the commonest grey level and tells ink by its distance from that level.
 */
#include "shots/GroundInk.h"

#include <algorithm>
#include <array>

namespace GroundInk {

bool inked(const QImage& gray, int x, int top, int bottom, int ground, int far) {
    for (int y = top; y <= bottom; ++y)
        if (ink(gray.constScanLine(y)[x], ground, far)) return true;
    return false;
}

int inkThreshold(const QImage& gray, const QRect& area, int ground) {
    int strongest = 0;
    const QRect inside = area & gray.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) strongest = std::max(strongest, std::abs(gray.constScanLine(y)[x] - ground));
    // Anti-aliasing noise is never ink.
    constexpr int noise = 24;
    // A strongest difference of 80 gives 40; 30 gives 15, raised to 24; 200 gives 100, cut to 64.
    return std::clamp(strongest / 2, noise, farFromGround);
}

// Unlike `inkThreshold` this does not clip, so `area` must lie inside the picture.
int groundOf(const QImage& gray, const QRect& area) {
    std::array<int, 256> count{};
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ++count[gray.constScanLine(y)[x]];
    return int(std::max_element(count.begin(), count.end()) - count.begin());
}

}
