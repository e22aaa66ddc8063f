/*
 * Turns one day's records into column items: a heading, then one row for each record. Each item
 * has a key and a function that builds its widget under the given parent. These functions capture
 * copies, not the section, so items can outlive it.
 */
#include "history/DaySection.h"

#include "base/Palette.h"
#include "base/Typo.h"
#include "history/Greeting.h"
#include "history/RecordRow.h"

#include <QLabel>

DaySection::DaySection(const QDate& day, QList<PointRecord> records, QString query)
    : day_(day), records_(std::move(records)), query_(std::move(query)) {}

QString DaySection::header() const { return Greeting::day(day_); }

QList<LazyColumn::Item> DaySection::items(int gapBefore) const {
    QList<LazyColumn::Item> out;
    // The ISO date keeps the heading's key apart from other days; rows are keyed by record id.
    const QString dayKey = day_.toString(Qt::ISODate);
    const QString title = header();
    out.append({QStringLiteral("day ") + dayKey, gapBefore, 20, [title](QWidget* parent) -> QWidget* {
                    auto* label = new QLabel(title, parent);
                    QFont font = Typo::label();
                    font.setWeight(QFont::Medium);
                    label->setFont(font);
                    label->setContentsMargins(10, 0, 0, 0);
                    QPalette p = label->palette();
                    p.setColor(QPalette::WindowText, Palette::ink2());
                    label->setPalette(p);
                    return label;
                }});
    for (qsizetype i = 0; i < records_.size(); ++i) {
        const PointRecord record = records_[i];
        // With three records, the third is last, and the second and third are joined to the row
        // above. Only the first row gets the gap below the heading.
        const bool last = i + 1 == records_.size();
        const bool joined = i > 0;
        const QString query = query_;
        out.append({QStringLiteral("row %1").arg(record.id), i == 0 ? headerGap : 0, 110,
                    [record, last, joined, query](QWidget* parent) -> QWidget* {
                        auto* row = new RecordRow(record, last, query, parent);
                        row->setJoinedAbove(joined);
                        return row;
                    }});
    }
    return out;
}
