#include "account/License.h"
#include "account/CloudToken.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

// The token read and the stored-refusal check take the account's two locks in the one order that
// saving a token uses; run against each other they must never deadlock.
TEST(CloudToken, ReadsInTheAccountsLockOrderAndHonoursARefusal) {
    static QTemporaryDir account;
    // The account folder is fixed at its first use in the process.
    qputenv("DADIDU_DADUZED_ODO", account.path().toUtf8());
    if (License::testDir() != account.path()) GTEST_SKIP() << "the account folder was fixed earlier in this process";
    ASSERT_TRUE(License::save(QStringLiteral("tok")));
    EXPECT_EQ(CloudToken::read(), QStringLiteral("tok"));
    License::setDenied(License::Denial{QStringLiteral("revoked")});
    EXPECT_FALSE(CloudToken::read());
    License::setDenied(std::nullopt);

    std::atomic<bool> stop{false};
    auto reader = std::async(std::launch::async, [&] {
        int reads = 0;
        while (!stop) {
            CloudToken::read();
            ++reads;
        }
        return reads;
    });
    auto writer = std::async(std::launch::async, [&] {
        for (int i = 0; i < 300; ++i) {
            License::save(QStringLiteral("tok"));
            License::setDenied(License::Denial{QStringLiteral("x")});
            License::setDenied(std::nullopt);
        }
    });
    const bool finished = writer.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    stop = true;
    ASSERT_TRUE(finished) << "deadlock between the token read and saving a token";
    EXPECT_GT(reader.get(), 0);
}
