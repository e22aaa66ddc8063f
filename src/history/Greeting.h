#pragma once
#include <QDate>
#include <QString>

// The header of a day of records: "今天 · 3月7日 星期五", "昨天 · …", or the date alone.
namespace Greeting {
QString day(const QDate& day);
// The same against a chosen today, for tests.
QString day(const QDate& day, const QDate& today);
}
