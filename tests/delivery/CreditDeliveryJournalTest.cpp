// The result journal: one crash-safe entry per operation, the exactly-once paste gate, the rules that
// keep a stored result unchangeable, and a listing that survives stray files.
#include "delivery/CreditDeliveryJournal.h"
#include "delivery/CreditFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace CreditFixture;
using Kind = CreditJournalProblem::Kind;
using Paste = CreditDeliveryJournal::PasteState;

namespace {
// googletest builds a new fixture for each test, so the folder, the journal and both ids are fresh
// every time. SetUp points the home variable at the temporary folder before it creates the
// journal.
struct CreditJournal : ::testing::Test {
    QTemporaryDir dir;
    QByteArray savedHome;
    std::unique_ptr<CreditDeliveryJournal> journal;
    const QUuid op = QUuid::createUuid();
    const QUuid dl = QUuid::createUuid();

    void SetUp() override {
        savedHome = qgetenv("CFFIXED_USER_HOME");
        qputenv("CFFIXED_USER_HOME", dir.path().toUtf8());  // the point log goes here
        journal = std::make_unique<CreditDeliveryJournal>(root(), QStringLiteral("account-1"));
    }
    void TearDown() override { qputenv("CFFIXED_USER_HOME", savedHome); }
    QString root() const { return dir.path() + "/history/credit-results"; }

    // An operation with its result stored, as recovery leaves it.
    void stored(const QUuid& id, const QUuid& delivery, const QString& lang = QStringLiteral("en")) {
        // The entry is opened with its language, bound to one delivery, then filled. Binding also
        // freezes the language, so a test that wants to change it must stop after the first step.
        journal->prepareOperation(id, lang);
        journal->prepare(id, delivery);
        journal->save(bytes(reply(id, delivery)), id, delivery);
    }
    // Runs the call and returns the kind of problem it threw. If nothing is thrown the test is
    // marked failed, and busy is returned merely because some value is needed; no test here
    // expects it. Other exception types pass through and fail the test.
    Kind problem(const std::function<void()>& call) {
        try {
            call();
        } catch (const CreditJournalProblem& p) {
            return p.kind;
        }
        ADD_FAILURE() << "no problem thrown";
        return Kind::busy;
    }
    // The raw bytes on disk, read past the journal, or empty if there is no entry. File names use
    // the lower-case id, while the ids inside are upper case.
    QByteArray file(const QUuid& id) {
        QFile f(journal->folder() + "/" + lowerUuid(id) + ".json");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};
}

TEST_F(CreditJournal, FolderPerAccountIsPrivateAndStable) {
    EXPECT_EQ(journal->folder(), CreditDeliveryJournal::accountFolder(root(), "account-1"));
    EXPECT_NE(journal->folder(), CreditDeliveryJournal::accountFolder(root(), "account-2"));
    // The name has 64 characters for a nine-character account id, so the id itself is not the
    // folder name.
    EXPECT_EQ(QFileInfo(journal->folder()).fileName().size(), 64);
    // In Qt's permission flags the last two hex digits stand for group and others, so this mask is
    // hexadecimal, not the octal of chmod.
    EXPECT_EQ(QFileInfo(journal->folder()).permissions() & 0x0077, 0);
    // An empty account id is refused on construction, before it could name a folder.
    EXPECT_EQ(problem([&] { CreditDeliveryJournal(root(), QString()); }), Kind::identityConflict);
}

TEST_F(CreditJournal, PastesAtMostOnce) {
    stored(op, dl);
    // True means the caller may paste now, and the started state is already stored by the time it
    // returns.
    EXPECT_TRUE(journal->beginPaste(op));
    EXPECT_EQ(journal->entry(op)->paste, Paste::started);
    // A crash between the two leaves the paste begun: it is never tried again automatically.
    EXPECT_EQ(problem([&] { journal->beginPaste(op); }), Kind::pasteNeedsReview);
    journal->completePaste(op);
    // Once the paste is confirmed, a further begin answers false instead of throwing: there is
    // nothing left to do and nothing to look into.
    EXPECT_FALSE(journal->beginPaste(op));
    EXPECT_EQ(problem([&] { journal->completePaste(op); }), Kind::invalidResult);
}

TEST_F(CreditJournal, PasteStepsNeedAStoredResult) {
    journal->prepareOperation(op, QStringLiteral("en"));
    EXPECT_EQ(problem([&] { journal->beginPaste(op); }), Kind::invalidResult);
    EXPECT_EQ(problem([&] { journal->completePaste(op); }), Kind::invalidResult);
    EXPECT_EQ(problem([&] { journal->markAcknowledged(op); }), Kind::invalidResult);
    // The refused calls above left the entry as it was.
    EXPECT_EQ(journal->entry(op)->paste, Paste::notStarted);
}

TEST_F(CreditJournal, AStoredResultNeverChanges) {
    stored(op, dl);
    const QByteArray before = file(op);
    EXPECT_EQ(journal->save(bytes(reply(op, dl)), op, dl).text, reply(op, dl).value("text").toString());
    EXPECT_EQ(file(op), before) << "the same content is accepted without a write";
    // The ids match but the text differs, so the content is at fault: invalidResult. Below, the
    // reply and the arguments agree on another delivery, but the entry is bound to dl:
    // identityConflict.
    EXPECT_EQ(problem([&] { journal->save(bytes(reply(op, dl, "别的字")), op, dl); }), Kind::invalidResult);
    EXPECT_EQ(journal->saved(op)->text, reply(op, dl).value("text").toString());
    const QUuid other = QUuid::createUuid();
    EXPECT_EQ(problem([&] { journal->save(bytes(reply(op, other)), op, other); }), Kind::identityConflict);
    EXPECT_EQ(problem([&] { journal->prepare(op, other); }), Kind::identityConflict);
}

TEST_F(CreditJournal, AReplyForAnotherDeliveryThanTheBoundOneIsRefused) {
    journal->prepareOperation(op, QStringLiteral("en"));
    journal->prepare(op, dl);
    // Here the arguments match the entry and the reply's own ids do not, so save has to compare
    // the body with what was asked for, not just the arguments with the entry.
    EXPECT_EQ(problem([&] { journal->save(bytes(reply(op, QUuid::createUuid())), op, dl); }), Kind::invalidResult);
    EXPECT_FALSE(journal->saved(op).has_value());
}

// Each write puts a new, synced file in place: naming the language already on disk writes nothing.
TEST_F(CreditJournal, SelectingTheLanguageAlreadyStoredWritesNothing) {
    journal->prepareOperation(op, QStringLiteral("en"));
    const QByteArray path = QFile::encodeName(journal->folder() + "/" + op.toString(QUuid::WithoutBraces).toLower() + ".json");
    // The new file exists beside the old one until it takes over the name, so a replacement shows
    // as a different inode number. A failed stat gives -1, which the assertion below rules out for
    // the first reading.
    const auto inode = [&] {
        struct stat st {};
        return ::stat(path.constData(), &st) == 0 ? qint64(st.st_ino) : qint64(-1);
    };
    const qint64 first = inode();
    ASSERT_NE(first, -1);
    journal->selectOutputLanguage(QStringLiteral("en"), op);
    EXPECT_EQ(inode(), first);
    journal->selectOutputLanguage(QStringLiteral("fr"), op);
    EXPECT_NE(inode(), first);
    EXPECT_EQ(journal->entry(op)->outputLanguage, QStringLiteral("fr"));
}

TEST_F(CreditJournal, OutputLanguageIsOpenUntilFrozenOrBound) {
    // Preparing again is harmless with the same language or with none, but it cannot change the
    // language: "fr" is a conflict here, and selectOutputLanguage is the call that switches it.
    journal->prepareOperation(op, QStringLiteral("en"));
    journal->prepareOperation(op, QStringLiteral("en"));
    journal->prepareOperation(op, std::nullopt);
    EXPECT_EQ(problem([&] { journal->prepareOperation(op, QStringLiteral("fr")); }), Kind::identityConflict);
    journal->selectOutputLanguage(QStringLiteral("fr"), op);
    EXPECT_EQ(journal->entry(op)->outputLanguage, QStringLiteral("fr"));
    journal->freezeOutputLanguage(op);
    EXPECT_EQ(problem([&] { journal->selectOutputLanguage(QStringLiteral("de"), op); }), Kind::identityConflict);

    const QUuid bound = QUuid::createUuid();
    journal->prepareOperation(bound, QStringLiteral("en"));
    // Binding a delivery freezes the language without a call to freezeOutputLanguage.
    journal->prepare(bound, dl);
    EXPECT_EQ(journal->entry(bound)->outputLanguageFrozen, true);
    EXPECT_EQ(problem([&] { journal->selectOutputLanguage(QStringLiteral("de"), bound); }), Kind::identityConflict);
    // An operation without an entry cannot be frozen.
    EXPECT_EQ(problem([&] { journal->freezeOutputLanguage(QUuid::createUuid()); }), Kind::invalidResult);
}

TEST_F(CreditJournal, ListsWhatIsNotBothDeliveredAndAcknowledgedAndSkipsStrayFiles) {
    // done is pasted and acknowledged, so it drops out of the list. unacked was delivered by hand
    // but never acknowledged, and waiting has no result yet; both must be listed.
    const QUuid done = QUuid::createUuid(), unacked = QUuid::createUuid(), waiting = QUuid::createUuid();
    stored(done, QUuid::createUuid());
    journal->beginPaste(done);
    journal->completePaste(done);
    journal->markAcknowledged(done);
    stored(unacked, QUuid::createUuid());
    journal->completeManualDelivery(unacked);
    journal->prepareOperation(waiting, std::nullopt);
    // A name that is no operation, an unreadable entry, a crashed write's leftover: none hides the others.
    QFile(journal->folder() + "/notes.json").open(QIODevice::WriteOnly);
    // This name is a valid operation id, so the listing has to open the file and get past its
    // content.
    QFile broken(journal->folder() + "/" + lowerUuid(QUuid::createUuid()) + ".json");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{not json");
    broken.close();
    QFile leftover(journal->folder() + "/." + upper(QUuid::createUuid()) + ".tmp");
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();

    const QList<QUuid> open = journal->recoverableOperations();
    EXPECT_EQ(open.size(), 2);
    EXPECT_TRUE(open.contains(unacked));
    EXPECT_TRUE(open.contains(waiting));
}

TEST_F(CreditJournal, EntriesAreCompactWithUpperCaseIdsAndTheReplyVerbatim) {
    stored(op, dl);
    const CreditDeliveryJournal::Entry e = CreditDeliveryJournal::decode(file(op));
    EXPECT_EQ(e.operation, op);
    // The reply is kept byte for byte, not parsed and written out again.
    EXPECT_EQ(e.payload, bytes(reply(op, dl)));
    EXPECT_TRUE(file(op).contains(upper(op).toLatin1()));
    EXPECT_FALSE(file(op).contains('\n'));
    EXPECT_FALSE(file(op).contains("null"));
    EXPECT_EQ(QFileInfo(journal->folder() + "/" + lowerUuid(op) + ".json").permissions() & 0x0077, 0);
    // An entry renamed to another operation's name is not taken for it.
    QFile::copy(journal->folder() + "/" + lowerUuid(op) + ".json", journal->folder() + "/" + lowerUuid(dl) + ".json");
    // The copied file carries dl in its name but op inside, and the two are compared on reading.
    EXPECT_EQ(problem([&] { journal->contains(dl); }), Kind::identityConflict);
}

TEST_F(CreditJournal, TwoJournalsOnOneFolderSeeEachOthersWrites) {
    // The second journal is opened before the entry exists, so it can find op only by reading the
    // folder at the time of the call. The first journal then has to notice the paste begun by the
    // second.
    CreditDeliveryJournal second(root(), QStringLiteral("account-1"));
    stored(op, dl);
    EXPECT_TRUE(second.beginPaste(op));
    EXPECT_EQ(problem([&] { journal->beginPaste(op); }), Kind::pasteNeedsReview);
}
