#pragma once
#include "history/LazyColumn.h"
#include "history/PointRecord.h"

#include <QDate>
#include <QList>
#include <QString>

// One day of records: its header ("今天 · …") and a row per record, newest first. The rows are
// items of the page's lazy column, so only the rows near the visible part exist.
class DaySection {
public:
    DaySection(const QDate& day, QList<PointRecord> records, QString query);

    // The header and the rows; `gapBefore` goes above the header.
    QList<LazyColumn::Item> items(int gapBefore) const;
    QString header() const;

    static constexpr int headerGap = 6;

private:
    QDate day_;
    QList<PointRecord> records_;
    QString query_;
};
