#pragma once
#include <QUrl>
#include <qcoro/qcorotask.h>

class QTextStream;

// `--isolated-live-path-check PORT`: the real network state with its probes sent to
// http://127.0.0.1:PORT/health; prints "path=connected" and "mode=online|offline" once it has
// settled (status 0), or "FAIL: path or probe did not settle" after about 8 s (status 3).
// `--isolated-service-probe-check PORT`: one probe of that address fed into a fresh private state;
// prints "reachable=true|false" and "mode=online|offline" (status 0).
// The port and environment are checked by the mode table before either runs.
namespace NetPathCheck {
QCoro::Task<int> livePath(QTextStream& out);
QCoro::Task<int> serviceProbe(QUrl health, QTextStream& out);
}
