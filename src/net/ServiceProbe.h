#pragma once
// Does the cloud service answer its health endpoint right now, directly and correctly?
#include <QUrl>
#include <qcoro/qcorotask.h>

namespace ServiceProbe {
// True exactly for status 200 from the very URL asked (no redirect) with a JSON object whose "ok" is
// true. Each call has its own connection, cookies and cache. In loopback-only mode the URL must be
// plain http on 127.0.0.1 (else false, nothing sent) and no proxy is used. Never throws; needs an
// event loop on the calling thread.
QCoro::Task<bool> reachable(QUrl url, double timeoutSeconds, bool directLoopback);
}
