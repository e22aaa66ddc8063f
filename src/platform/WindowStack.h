#pragma once
#include <QtGlobal>

// The display's stacking order of top-level windows, as the window server keeps it.
namespace WindowStack {
// Whether window `upper` is stacked above window `lower` (both our own, shown). False when either is
// not on the display or the order cannot be read.
bool above(quint64 upper, quint64 lower);
}
