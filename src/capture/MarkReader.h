#pragma once
#include "capture/Mark.h"

#include <QImage>
#include <QStringList>

#include <functional>
#include <optional>

// The text under one mark, as one short line for the cloud clean-up: what the screen shows in the
// mark grown by 8 pt (a 240 x 80 pt area centred on a point mark), lines joined with " / ", at most
// 80 characters and "…". Stateless; blocks while recognition runs; callable from any thread.
namespace MarkReader {

using Recognize = std::function<std::optional<QStringList>(const QImage&)>;

inline constexpr double grow = 8, pointWidth = 240, pointHeight = 80;
inline constexpr int maxLength = 80;

// Nothing when the area lies off the image, nothing is recognised or recognition fails.
std::optional<QString> read(const QImage& screen, double pxPerPt, const Mark& mark);
std::optional<QString> read(const QImage& screen, double pxPerPt, const Mark& mark, const Recognize& recognize);

// The area read, in screen points.
QRectF area(const Mark& mark);
// Joined and cut to maxLength user-perceived characters plus "…".
std::optional<QString> summary(const QStringList& lines);
}
