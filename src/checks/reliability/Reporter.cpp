/*
 * Counts checks as they are reported and sends each result line, and the closing tally, through
 * one sink, which is flushed standard output when the caller gives none.
 */
#include "checks/reliability/Reporter.h"

#include <cstdio>

namespace {
void toStdout(const QString& line) {
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}
}

Reporter::Reporter(Sink sink) : sink_(sink ? std::move(sink) : Sink(toStdout)) {}

void Reporter::check(bool ok, const QString& name) {
    ++total_;
    if (!ok) ++failed_;
    sink_((ok ? QStringLiteral("PASS ") : QStringLiteral("FAIL ")) + name);
}

void Reporter::summary() {
    sink_(QStringLiteral("Reliability checks: %1/%2 passed").arg(passed()).arg(total_));
}
