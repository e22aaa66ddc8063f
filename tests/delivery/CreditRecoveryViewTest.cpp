#include "delivery/CreditRecoveryView.h"

#include "base/Fmt.h"

#include <gtest/gtest.h>

// A card names its capture by its time and its first words, and never goes nameless.
TEST(CreditRecoveryViewTitle, NamesTheCaptureWithWhatTheRowHas) {
    const QDateTime at(QDate(2026, 12, 13), QTime(9, 41, 5));
    CreditDeliveryResult shortText;
    shortText.text = QStringLiteral("  make this\nbutton blue ");
    CreditDeliveryResult longText;
    longText.text = QStringLiteral("please make this button blue and the title larger");
    struct Case {
        QDateTime when;
        std::optional<CreditDeliveryResult> result;
        QString want;
    };
    const QUuid id = QUuid::fromString(QStringLiteral("{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}"));
    const QList<Case> cases = {
        {at, std::nullopt, Fmt::stamp(at)},
        {at, shortText, Fmt::stamp(at) + QStringLiteral(" · make this button blue")},
        {QDateTime(), longText, QStringLiteral("please make this button…")},
        {QDateTime(), std::nullopt, QStringLiteral("0f1e2d3c")},
    };
    for (const Case& c : cases) {
        CreditRecoveryView::Row row;
        row.id = id;
        row.when = c.when;
        row.result = c.result;
        EXPECT_EQ(CreditRecoveryView::title(row), c.want);
    }
}
