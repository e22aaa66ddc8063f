#include "shots/SecretKinds.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {
const SecretKinds::Kind& kind(const char* name) {
    for (const SecretKinds::Kind& k : SecretKinds::kinds())
        if (k.name == QLatin1String(name)) return k;
    static const SecretKinds::Kind none;
    ADD_FAILURE() << name;
    return none;
}

QString matched(const QString& pattern, const QString& text) {
    return QRegularExpression(pattern).match(text).captured();
}
}

// The exact form of each row matches the documented form and nothing shorter.
TEST(SecretKinds, TheExactFormOfEveryRow) {
    struct Case {
        const char* kind;
        const char* text;
        const char* match;
    };
    const Case cases[] = {
        {"api-key", "sk-proj-abcdefghij0123456789", "sk-proj-abcdefghij0123456789"},
        {"api-key", "sk-abcdefghij01234", ""},
        {"github-classic", "ghr_abcdefghijklmnopqrst", "ghr_abcdefghijklmnopqrst"},
        {"github-fine-grained", "github_pat_11ABCDEFG0123456789_ab", "github_pat_11ABCDEFG0123456789_ab"},
        {"gitlab", "glpat-abcdefghij012345", "glpat-abcdefghij012345"},
        {"slack", "xoxr-1234567890", "xoxr-1234567890"},
        {"aws", "AKIAABCDEFGHIJKLMNOPQRS", "AKIAABCDEFGHIJKLMNOP"},
        {"google", "AIzaSyA-abcdefghijklmnopqrstuvwxyz0", "AIzaSyA-abcdefghijklmnopqrstuvwxyz0"},
        {"stripe", "rk_test_abcdefghij012345", "rk_test_abcdefghij012345"},
        {"hugging-face", "hf_abcdefghijklmnopqrstuvwxyz0123", "hf_abcdefghijklmnopqrstuvwxyz0123"},
        {"mailgun", "key-4f3a55cdcfb24f1a358aa844255563c3", "key-4f3a55cdcfb24f1a358aa844255563c3"},
        {"mailgun", "key-value", ""},
        {"mailgun", "749b1387260e24e41c1e43ed9d8d3fc7-bc8c26bf-174db3c2", "749b1387260e24e41c1e43ed9d8d3fc7-bc8c26bf-174db3c2"},
        // A UUID alone is an id; after a feature-flag key's prefix it is the key.
        {"launchdarkly", "sdk-3f2b8c1e-9a4d-4e7f-b21c-0d5e6f7a8b9c", "sdk-3f2b8c1e-9a4d-4e7f-b21c-0d5e6f7a8b9c"},
        {"launchdarkly", "3f2b8c1e-9a4d-4e7f-b21c-0d5e6f7a8b9c", ""},
        {"launchdarkly", "xsdk-3f2b8c1e-9a4d-4e7f-b21c-0d5e6f7a8b9c", ""},
        {"khalti", "live_secret_key_68791341fdd94846a146f0457ff7b455", "live_secret_key_68791341fdd94846a146f0457ff7b455"},
        {"firecrawl", "FIRECRAWL_API_KEY=fc-5d1347540d238a02c8248fd36d6bb683", "fc-5d1347540d238a02c8248fd36d6bb683"},
        {"firecrawl", "fc-YOUR_API_KEY", ""},
        // A wallet's private key has 64 hex digits; its address 40.
        {"wallet-key", "0x9192e23a379d32b74ccdb0fe6167fba641e419a75b8c5f7f26f02913e3b398b6", "0x9192e23a379d32b74ccdb0fe6167fba641e419a75b8c5f7f26f02913e3b398b6"},
        {"wallet-key", "0x81302b353f16e2351d2101c5406ca52f13c9d477", ""},
        {"web-token", "eyJhbGciOiJI.eyJzdWIiOiIx.c2lu", "eyJhbGciOiJI.eyJzdWIiOiIx.c2lu"},
        {"web-token", "eyJhbGciOiJI.eyJzdWIiOiIx", ""},
        {"private-key", "-----BEGIN OPENSSH PRIVATE KEY-----", "-----BEGIN OPENSSH PRIVATE KEY-----"},
        {"private-key", "-----BEGIN CERTIFICATE-----", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matched(SecretKinds::strict(kind(c.kind)), QString::fromUtf8(c.text)).toStdString(), c.match) << c.kind << " " << c.text;
}

// Readings seen from the reader on screenshots of terminals and editors, each in the loose form of its
// row.
TEST(SecretKinds, TheLooseFormOfEveryRowTakesMisreadings) {
    struct Case {
        const char* kind;
        const char* reading;
        const char* match;
    };
    const Case cases[] = {
        {"aws", "loaded AKlA7QWERTYUIOP2345X", "AKlA7QWERTYUIOP2345X"},
        {"aws", "key AKTAW2IGTQ4GMQOV5TLQ", "AKTAW2IGTQ4GMQOV5TLQ"},
        // The prefix's first glyph lost or made a mark of, the whole body after it.
        {"aws", "key_ii    K TAUG6HS27VA7EY6MK2", "K TAUG6HS27VA7EY6MK2"},
        {"aws", "id=\\KIAUG6HS27VA7EY6MK2", "\\KIAUG6HS27VA7EY6MK2"},
        {"aws", "the KIA2019SORENTOMODELX", ""},
        {"gitlab", "token lpat-mm4nVE3vQLq4kphkDuuL", "lpat-mm4nVE3vQLq4kphkDuuL"},
        {"gitlab", "see lpat-docs", ""},
        {"web-token", "Bearer ey]hbGciOiJIUzI1NiJ9.eyJzdWIi", "ey]hbGciOiJIUzI1NiJ9.eyJzdWIi"},
        {"gitlab", "CI_JOB=gLpat -mm4nVE3vQLq4kphkDuuL", "gLpat -mm4nVE3vQLq4kphkDuuL"},
        {"private-key", "+-----BEGlN RSA PRIVATE KEY-----", "-----BEGlN RSA PRIVATE KEY-----"},
        {"private-key", "  —— END EC PRIVATE KEY ——", "—— END EC PRIVATE KEY ——"},
        {"private-key", "o--- BEGIN OPENSSH PRIVATE KEV-----", "--- BEGIN OPENSSH PRIVATE KEV-----"},
        {"address", "mail ada.lovelace©example.com now", "ada.lovelace©example.com"},
        {"address", "mail ada(a)example.org", "ada(a)example.org"},
        {"phone", "call +44 20 7946 0958 (office)", "+44 20 7946 0958"},
        {"phone", "5 Phone: +44 2@ 8931 1206", "+44 2@ 8931 1206"},
        {"mailgun", "log key-4f3a5Scdcfb24f1a358aa844255563c3 sent", "key-4f3a5Scdcfb24f1a358aa844255563c3"},
        {"mailgun", "key was 19¢3a07a5bfc735550c567ff02e48345 -d5052f0d-0e931014 rotated", "19¢3a07a5bfc735550c567ff02e48345 -d5052f0d-0e931014"},
        {"mailgun", "the key-value store", ""},
        {"mobile", "电话 138 0013 8000", "138 0013 8000"},
        {"launchdarkly", "LD api -6e1f0a2b-7c3d-4e5f-9a8b -1c2d3e4f5a6b set", "api -6e1f0a2b-7c3d-4e5f-9a8b -1c2d3e4f5a6b"},
        {"launchdarkly", "5 launchdarkly sdk-fbba710a-8305-27e-0a2c-5ea19c816214 2026", "sdk-fbba710a-8305-27e-0a2c-5ea19c816214"},
        // Not every word that begins so.
        {"api-key", "we use sk-learn", "sk-learn"},
        {"private-key", "-----BEGIN CERTIFICATE-----", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matched(SecretKinds::loose(kind(c.kind)), QString::fromUtf8(c.reading)).toStdString(), c.match)
            << c.kind << " " << c.reading;
}

TEST(SecretKinds, LabelsStandAlone) {
    struct Case {
        const char* text;
        bool label;
    };
    const Case cases[] = {
        {"password:", true}, {"DB_PASSWORD=", true}, {"SECRET_KEY", true}, {"client_secret", true}, {"apiKey", true},
        {"api key", true}, {"accessToken", true}, {"Passw0rd", true}, {"登录口令：", true}, {"API 密钥", true}, {"授权码", true},
        {"VPNpassword", true}, {"passage", false}, {"REPLYsecretary", false}, {"ABCDEFpassword", false}, {"tokenizer", false}, {"authority", false}, {"Author:", false}, {"bypass", false},
        {"token_count", false}, {"命令", false}, {"编码", false}, {"口音", false},
    };
    for (const Case& c : cases) EXPECT_EQ(SecretKinds::holdsLabel(QString::fromUtf8(c.text)), c.label) << c.text;
}
