#pragma once
#include <QList>
#include <QString>
#include <optional>

// A sample capture shown in the boards' history-window mocks.
struct BoardRecord {
    int id;
    QString time;
    QString app;
    QString text;              // lines may start with a circled mark number
    std::optional<int> shot;   // the fake page variant shown as its image; none: no image
    QString seconds;

    // The four captures "made today", newest first.
    static const QList<BoardRecord>& today();
};
