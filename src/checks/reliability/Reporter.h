#pragma once
#include <QString>

#include <functional>

// Prints one "PASS <name>" or "FAIL <name>" line per check as it is reported (flushed at once, so a
// run that hangs still shows how far it got) and counts them for the summary line.
class Reporter {
public:
    using Sink = std::function<void(const QString& line)>;
    // Lines go to standard output unless a sink is given.
    explicit Reporter(Sink sink = {});

    void check(bool ok, const QString& name);
    // "Reliability checks: P/T passed".
    void summary();

    qint64 total() const { return total_; }
    qint64 failed() const { return failed_; }
    qint64 passed() const { return total_ - failed_; }

private:
    Sink sink_;
    qint64 total_ = 0;
    qint64 failed_ = 0;
};
