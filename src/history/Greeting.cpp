#include "history/Greeting.h"

#include "base/L.h"
#include "base/Lang.h"

namespace Greeting {
QString day(const QDate& day) { return Greeting::day(day, QDate::currentDate()); }

QString day(const QDate& day, const QDate& today) {
    // Qt has no date skeletons: each interface language keeps its own pattern in its table.
    const QString date = Lang::current().locale().toString(day, L("M月d日 dddd"));
    const QString dot = QStringLiteral(" · ");
    if (day == today) return L("今天") + dot + date;
    if (day == today.addDays(-1)) return L("昨天") + dot + date;
    return date;
}
}
