#pragma once
#include <QImage>
#include <QRect>

// Ink against the ground of a picture in grey levels: what masking measures a box's letters by.
namespace GroundInk {
// How far from the ground a level must be to count as ink.
inline constexpr int farFromGround = 64;
// Ink: a level far from the ground's.
inline bool ink(uchar level, int ground, int far = farFromGround) { return std::abs(int(level) - ground) > far; }
// Whether column x of the rows holds ink.
bool inked(const QImage& gray, int x, int top, int bottom, int ground, int far = farFromGround);
// How far from the ground ink in `area` must be for this text: half its strongest ink, up to
// `farFromGround`, so that dim text on a dark ground (teal on navy) still has ink.
int inkThreshold(const QImage& gray, const QRect& area, int ground);
// The commonest grey level of `area`: the ground its text stands on.
int groundOf(const QImage& gray, const QRect& area);
}
