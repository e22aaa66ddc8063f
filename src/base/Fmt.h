#pragma once
#include <QDateTime>
#include <QLocale>
#include <QString>

// Date formats shared by file names, log lines and labels.
namespace Fmt {
// "2025-03-07 09.05.02": local time, the same in every language, region and clock setting.
// Capture and raw-image file names, history times, diagnostic log lines.
QString fileStamp(const QDateTime& when);
// The locale's own order and separators, but always full year, two-digit month, day, hour (24 hours,
// no AM/PM), minute and second. Screenshot thumbnails and watcher log lines.
QString stamp(const QDateTime& when, const QLocale& locale = QLocale());
// The pattern stamp() uses for a locale (QDateTime format syntax).
QString stampPattern(const QLocale& locale);
}
