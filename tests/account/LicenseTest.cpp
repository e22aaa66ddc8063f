#include "AccountFixture.h"
#include "account/Account.h"
#include "account/CredentialStorage.h"
#include "account/License.h"
#include "base/FileTrouble.h"

#include <QFile>
#include <QRegularExpression>

#include <future>
#include <sys/stat.h>
#include <thread>

namespace {

int modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

using LicenseFiles = AccountTest_;

TEST_F(LicenseFiles, IsolatedFolderHoldsAPrivateStableDeviceIdentity) {
    EXPECT_EQ(License::dir(), folder());
    const QString id = License::deviceID();
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$").match(id).hasMatch()) << id.toStdString();
    EXPECT_EQ(modeOf(folder()), 0700);
    EXPECT_EQ(modeOf(License::deviceFile()), 0600);
    EXPECT_EQ(License::deviceID(), id);

    QFile::remove(License::deviceFile());  // removed while running: the cached ID comes back
    EXPECT_EQ(License::deviceID(), id);
    EXPECT_EQ(License::read(License::deviceFile()), id);

    put(License::deviceFile(), "  Hand-Made id \n");  // someone else's value, in any form, is taken as it is
    EXPECT_EQ(License::deviceID(), "Hand-Made id");
    EXPECT_TRUE(License::prepareDeviceStorage());
}

TEST_F(LicenseFiles, ReadTrimsAndTreatsBlankOrBrokenFilesAsAbsent) {
    QDir().mkpath(folder());
    struct Case {
        QByteArray bytes;
        std::optional<QString> expected;
    } cases[] = {{"tok-1\n", "tok-1"}, {" \n\t\n", std::nullopt}, {"", std::nullopt}, {"\xff\xfe bad", std::nullopt},
                 {"\xe4\xbb\xa4\xe7\x89\x8c", QString("令牌")}};
    for (const auto& c : cases) {
        put(License::tokenFile(), c.bytes);
        EXPECT_EQ(License::read(License::tokenFile()), c.expected) << c.bytes.toHex().toStdString();
    }
    EXPECT_EQ(License::read(folder() + "/missing"), std::nullopt);
}

// The token goes into an Authorization header as it is: anything that could end or bend the header is
// refused, when read and when saved.
TEST_F(LicenseFiles, OnlyPrintableTokensAreReadOrSaved) {
    QDir().mkpath(folder());
    struct Case {
        QByteArray bytes;
        bool usable;
    } cases[] = {{"tk_1.A-b~c/+=\n", true},
                 {"tk\r\nX-Injected: 1", false},
                 {"tk\nsecond", false},
                 {"tk with space", false},
                 {"tk\x01", false},
                 {"\xe4\xbb\xa4\xe7\x89\x8c", false},
                 {QByteArray(70 * 1024, 'a'), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.left(40).toHex().toStdString());
        put(License::tokenFile(), c.bytes);
        EXPECT_EQ(License::storedToken().has_value(), c.usable);
        QFile::remove(License::tokenFile());
        EXPECT_EQ(License::save(QString::fromUtf8(c.bytes).trimmed()), c.usable);
        EXPECT_EQ(QFile::exists(License::tokenFile()), c.usable);
    }
}

QStringList tokensAside(const QString& folder) { return QDir(folder).entryList({"license_token.bad-*"}, QDir::Files); }

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A token file that cannot hold a token is someone's data all the same: it moves aside under a stamped
// name and the user is told why they are signed out. A blank file only means signed out.
TEST_F(LicenseFiles, ADamagedTokenIsKeptAsideAndTold) {
    QDir().mkpath(folder());
    struct Case {
        QByteArray bytes;
        bool damaged;
    } cases[] = {{"vt_4f2a\xff\xfe", true}, {"vt_4f2a 9c1e", true}, {QByteArray(70 * 1024, 'a'), true}, {" \n", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.left(16).toHex().toStdString());
        put(License::tokenFile(), c.bytes);
        const QStringList asideBefore = tokensAside(folder());
        const qsizetype toldBefore = FileTrouble::told().size();
        EXPECT_EQ(License::storedToken(), std::nullopt);
        QStringList aside = tokensAside(folder());
        for (const QString& old : asideBefore) aside.removeOne(old);
        ASSERT_EQ(aside.size(), c.damaged ? 1 : 0);
        EXPECT_EQ(QFile::exists(License::tokenFile()), !c.damaged);
        EXPECT_EQ(FileTrouble::told().size() - toldBefore, c.damaged ? 1 : 0);
        if (!c.damaged) continue;
        EXPECT_EQ(bytesOf(folder() + "/" + aside[0]), c.bytes);
        EXPECT_EQ(FileTrouble::told().last().count(aside[0]), 1) << FileTrouble::told().last().toStdString();
    }
}

TEST_F(LicenseFiles, ALinkedTokenIsRefusedAndAnOpenOneIsNarrowed) {
    QDir().mkpath(folder());
    const QString elsewhere = AccountWorld::get().root.path() + "/elsewhere";
    put(elsewhere, "tk_other");
    ASSERT_EQ(::chmod(QFile::encodeName(elsewhere).constData(), 0644), 0);
    QFile::remove(License::tokenFile());
    ASSERT_TRUE(QFile::link(elsewhere, License::tokenFile()));
    EXPECT_EQ(License::storedToken(), std::nullopt);
    EXPECT_EQ(modeOf(elsewhere), 0644) << "the link's target is not ours to change";

    QFile::remove(License::tokenFile());
    put(License::tokenFile(), "tk_open\n");
    ASSERT_EQ(::chmod(QFile::encodeName(License::tokenFile()).constData(), 0644), 0);
    EXPECT_EQ(License::storedToken(), "tk_open");
    EXPECT_EQ(modeOf(License::tokenFile()), 0600);
}

TEST_F(LicenseFiles, AnUnreadableDeviceIdentityIsKeptAsideBeforeANewOneIsWritten) {
    const QString id = License::deviceID();
    const qsizetype toldBefore = FileTrouble::told().size();  // earlier tests' messages stay in the list
    put(License::deviceFile(), "\xff\xfe garbage");
    EXPECT_EQ(License::deviceID(), id);
    EXPECT_EQ(License::read(License::deviceFile()), id);
    const QStringList aside = QDir(folder()).entryList({"device_id.bad-*"}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    QFile kept(folder() + "/" + aside.first());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "\xff\xfe garbage");
    EXPECT_EQ(FileTrouble::told().mid(toldBefore).filter("device_id").size(), 1);
}

TEST_F(LicenseFiles, SaveAndForget) {
    License::setDenied(License::Denial{"old"});
    ASSERT_TRUE(License::save("tk_one"));
    EXPECT_EQ(License::storedToken(), "tk_one");
    EXPECT_EQ(modeOf(License::tokenFile()), 0600);
    EXPECT_EQ(License::denied(), std::nullopt) << "a saved token clears the stored denial";

    std::lock_guard credential(License::credentialLock());
    EXPECT_TRUE(License::forgetUnlocked());
    EXPECT_FALSE(QFile::exists(License::tokenFile()));
    EXPECT_TRUE(License::forgetUnlocked()) << "forgetting an absent token succeeds";
}

TEST_F(LicenseFiles, UnwritableDeviceFileRefusesSignInStorage) {
    License::deviceID();
    QFile::remove(License::deviceFile());
    ASSERT_TRUE(QDir(folder()).mkdir("device_id"));  // a folder in the way: the file cannot be written
    License::setDenied(License::Denial{"kept"});
    EXPECT_FALSE(License::prepareDeviceStorage());
    EXPECT_FALSE(License::save("tk"));
    EXPECT_FALSE(QFile::exists(License::tokenFile()));
    EXPECT_EQ(License::denied(), License::Denial{"kept"});
}

// The two locks are independent in one direction only: the credential lock may be held while the
// account lock is taken, never the reverse. Readers of either must therefore never wait on the other.
TEST_F(LicenseFiles, LockOrderHoldsUnderConcurrentReadersAndWriters) {
    ASSERT_TRUE(License::save("tk_a"));
    {
        std::lock_guard credential(License::credentialLock());
        auto id = std::async(std::launch::async, [] { return License::deviceID(); });
        EXPECT_EQ(id.wait_for(std::chrono::seconds(5)), std::future_status::ready)
            << "the device identity must not need the credential lock";
    }
    {
        std::lock_guard account(License::lock());
        auto token = std::async(std::launch::async, [] { return License::storedToken(); });
        EXPECT_EQ(token.wait_for(std::chrono::seconds(5)), std::future_status::ready)
            << "reading the token must not need the account lock";
    }

    const QStringList tokens{"tk_a", "tk_b", "tk_c"};
    std::atomic<bool> bad{false};
    auto work = std::async(std::launch::async, [&] {
        std::vector<std::thread> threads;
        for (int t = 0; t < 3; ++t) {
            threads.emplace_back([&, t] {  // writers
                for (int i = 0; i < 100; ++i) License::save(tokens[(t + i) % 3]);
            });
            threads.emplace_back([&] {  // readers of both locks, in the allowed order
                for (int i = 0; i < 200; ++i) {
                    const auto token = License::storedToken();
                    if (token && !tokens.contains(*token)) bad = true;
                    License::denied();
                    License::deviceID();
                }
            });
        }
        threads.emplace_back([&] {  // denials of a token that is no longer stored do nothing
            for (int i = 0; i < 100; ++i) License::deny(401, "late", QString("tk_gone"));
        });
        for (auto& t : threads) t.join();
    });
    ASSERT_EQ(work.wait_for(std::chrono::seconds(30)), std::future_status::ready) << "deadlock";
    EXPECT_FALSE(bad);
    EXPECT_TRUE(tokens.contains(License::storedToken().value_or("none")));
    EXPECT_EQ(License::denied(), std::nullopt);
}

TEST_F(LicenseFiles, DenialActsOnlyOnA401ForTheStoredToken) {
    ASSERT_TRUE(License::save("tk_new"));
    for (int code : {403, 409, 500}) License::deny(code, "nope", std::nullopt);
    License::deny(401, "late", QString("tk_old"));  // the user signed in again meanwhile
    settle();
    EXPECT_EQ(License::storedToken(), "tk_new");
    EXPECT_EQ(License::denied(), std::nullopt);

    Account& shared = Account::shared();
    int required = 0;
    shared.requireLogin = [&] { ++required; };
    const qsizetype toldBefore = FileTrouble::told().size();  // earlier tests' messages stay in the list
    License::deny(401, "device_revoked", QString("tk_new"));
    EXPECT_EQ(License::storedToken(), std::nullopt);
    EXPECT_EQ(License::denied(), License::Denial{"device_revoked"});
    // The refused token is kept, not deleted, and the user is told where.
    const QStringList aside = tokensAside(folder());
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(bytesOf(folder() + "/" + aside[0]), "tk_new");
    EXPECT_EQ(modeOf(folder() + "/" + aside[0]), 0600);
    EXPECT_EQ(FileTrouble::told().mid(toldBefore).filter(aside[0]).size(), 1);
    settle();
    EXPECT_FALSE(shared.signedIn());
    EXPECT_EQ(shared.denial(), License::Denial{"device_revoked"});
    EXPECT_EQ(required, 1);
    shared.requireLogin = [] {};
}

}  // namespace
