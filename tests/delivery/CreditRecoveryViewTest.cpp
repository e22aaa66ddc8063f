/*
 * Checks what the recovery view shows for stored results: the title of a row, and the note on a
 * paste that was begun but not confirmed. The title test fills rows by hand and calls a static
 * function. The other test writes entries through a real journal, has the view load them, and then
 * inspects its rows and labels; journal and view meet through the root folder and account id in
 * the shared context.
 */
#include "delivery/CreditRecoveryView.h"

#include "delivery/CreditFixture.h"
#include "base/Fmt.h"
#include "delivery/CreditDeliveryJournal.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

// A card names its capture by its time and its first words, and never goes nameless.
TEST(CreditRecoveryViewTitle, NamesTheCaptureWithWhatTheRowHas) {
    const QDateTime at(QDate(2026, 12, 13), QTime(9, 41, 5));
    CreditDeliveryResult shortText;
    // The outer blanks and the line break must not reach the title, which reads "make this button
    // blue".
    shortText.text = QStringLiteral("  make this\nbutton blue ");
    CreditDeliveryResult longText;
    longText.text = QStringLiteral("please make this button blue and the title larger");
    struct Case {
        QDateTime when;
        std::optional<CreditDeliveryResult> result;
        QString want;
    };
    const QUuid id = QUuid::fromString(QStringLiteral("{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}"));
    // Time and words are joined when both are there. The 21 characters of the short text stay
    // whole, while the long text is cut after "please make this button" and gets an ellipsis. With
    // neither, the first eight digits of the id serve as the title.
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

// A result whose automatic paste began and was never confirmed may already be in the editor: its card
// says so before the user copies it again. A result never pasted carries no such line.
TEST(CreditRecoveryView, ARowWhosePasteBeganSaysItMayAlreadyBeInTheEditor) {
    QTemporaryDir root;
    CreditRuntimeContext context;
    context.baseURL = QUrl(QStringLiteral("http://127.0.0.1:9/"));  // nothing listens: acknowledgements fail, which is ignored
    context.token = QStringLiteral("tk_sheet");
    context.accountID = QStringLiteral("acct");
    context.journalRoot = root.path();
    context.languages = {QStringLiteral("en")};
    CreditDeliveryJournal journal(context.journalRoot, context.accountID);
    const QUuid begun = QUuid::createUuid(), untouched = QUuid::createUuid();
    // Both operations get a stored result. Only begun then starts its paste, with no completePaste
    // after it, which is the state a crash in between would leave.
    for (const QUuid& op : {begun, untouched}) {
        const QUuid delivery = QUuid::createUuid();
        journal.prepareOperation(op, QStringLiteral("en"));
        journal.prepare(op, delivery);
        journal.save(CreditFixture::bytes(CreditFixture::reply(op, delivery)), op, delivery);
    }
    ASSERT_TRUE(journal.beginPaste(begun));

    CreditRecoveryView::Ports ports;
    ports.storedToken = [] { return std::optional<QString>(QStringLiteral("tk_sheet")); };
    CreditRecoveryView view(context, std::nullopt, ports);
    QCoro::waitFor(view.load());
    // Widgets released with deleteLater() may still be children of the view. Deleting them now
    // keeps findChildren below from counting their labels.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_EQ(view.rows().size(), 2);
    for (const CreditRecoveryView::Row& row : view.rows()) {
        ASSERT_TRUE(row.result.has_value());
        EXPECT_EQ(row.pasteBegun, row.id == begun);
    }
    int notes = 0;
    // The comparison adds 1 for a match and 0 otherwise, so the total shows that one card carries
    // the note.
    for (const QLabel* l : view.findChildren<QLabel*>()) notes += l->text() == CreditRecoveryView::pasteBegunNote();
    EXPECT_EQ(notes, 1);
}
