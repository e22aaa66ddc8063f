#pragma once
#include <QString>

// The one diagnostic log, point.log: one time-stamped line per event, appended and echoed to stdout.
// Safe to call from any thread; never reports an error.
class PointLog {
public:
    static void write(const QString& text);
    // The log file: point.log directly inside $DADIDU_DADUZED_ODO when set, else in Paths::logs().
    static QString file();
    // The agent stdio mode owns stdout for its protocol: it turns the echo off before anything logs.
    static void setEcho(bool on);
    static bool echo();
};
