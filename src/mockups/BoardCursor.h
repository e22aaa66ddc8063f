#pragma once
#include <QPainterPath>
#include <QRectF>

// The arrow pointer's outline, hanging from the top-left corner of `r`; only its height counts.
namespace BoardCursor {
QPainterPath path(const QRectF& r);
}
