#include "updates/BundleInfo.h"

#include <gtest/gtest.h>

TEST(BundleInfo, TheBuildWritesItsKeys) {
    const BundleInfo& info = BundleInfo::main();
    EXPECT_EQ(info.version, VORNTIDE_VERSION);
    EXPECT_FALSE(info.identifier.isEmpty());
    // A development build never runs the updater.
    if (!info.isRelease()) EXPECT_FALSE(info.updates);
}

TEST(BundleInfo, OnlyATrueSwitchAndA32ByteKeyCount) {
    const QByteArray key32 = QByteArray(32, 'k').toBase64();
    struct Case {
        const char* json;
        bool updates;
        bool key;
    } cases[] = {
        {R"({"updates":true,"update_public_key":"KEY"})", true, true},
        {R"({"updates":"true","update_public_key":"KEY"})", false, true},
        {R"({"updates":1})", false, false},
        {R"({"updates":true,"update_public_key":"not base64!"})", true, false},
        {R"({"updates":true,"update_public_key":"SHORT"})", true, false},
        {R"({"updates":true,"update_public_key":"LONG"})", true, false},
        {"[]", false, false},
    };
    for (const Case& c : cases) {
        QByteArray json = c.json;
        json.replace("KEY", key32).replace("SHORT", QByteArray(31, 'k').toBase64()).replace("LONG", QByteArray(33, 'k').toBase64());
        const BundleInfo info = BundleInfo::parse(json);
        EXPECT_EQ(info.updates, c.updates) << c.json;
        EXPECT_EQ(info.publicKey().size() == 32, c.key) << c.json;
    }
}

TEST(BundleInfo, MissingKeysReadAsDev) {
    const BundleInfo info = BundleInfo::parse(R"({"identifier":"app.vorntide.VornTide"})");
    EXPECT_TRUE(info.isRelease());
    EXPECT_EQ(info.version, "dev");
    EXPECT_EQ(info.build, "dev");
    EXPECT_FALSE(BundleInfo::parse(R"({"identifier":"app.vorntide.VornTide.dev"})").isRelease());
}
