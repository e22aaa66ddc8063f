#include "history/SearchMatch.h"

namespace SearchMatch {
QList<Range> ranges(const QString& text, const QString& query) {
    const QString q = query.trimmed();
    QList<Range> out;
    if (q.isEmpty() || text.isEmpty()) return out;
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype at = text.indexOf(q, from, Qt::CaseInsensitive);
        if (at < 0) break;
        out.append({at, at + q.size()});
        from = at + q.size();
    }
    return out;
}

bool found(const QString& text, const QString& trimmedQuery) {
    return !trimmedQuery.isEmpty() && text.contains(trimmedQuery, Qt::CaseInsensitive);
}
}
