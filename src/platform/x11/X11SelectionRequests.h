#pragma once
#include <QtGlobal>
#include <optional>

// Who is asking for our clipboard: Qt answers X selection requests on the main thread, and this
// filter sees each request just before Qt answers it. Main thread only.
namespace X11SelectionRequests {
// Installs the filter once; nothing without an X11 display.
void watch();
// The requestor window of the selection request being answered now, or of the last one seen.
std::optional<quint64> requestor();
// Whether both windows were made by the same X client (the same program's connection).
bool sameProgram(quint64 a, quint64 b);
}
