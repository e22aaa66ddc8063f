#include "shots/WordShape.h"

#include <gtest/gtest.h>

// Words as the Latin model gave them back from real terminals and editors. Names in code and file names
// need no second reading with the Chinese model and do not make their line doubtful; a key that begins
// with its prefix needs no Chinese reading either, but still counts; whatever a label or key in either
// script came out as keeps both.
TEST(WordShape, NamesInCodeFileNamesAndPrefixedKeysAreReadOnce) {
    struct Case {
        const char* word;
        bool plain;    // no Chinese reading
        bool counted;  // weighs in its line's confidence
    };
    const Case cases[] = {
        {"handle_request(onConnectionLost,", true, false},
        {"std::unordered_map(HttpRequestHandler,", true, false},
        {":unordered_map(HttpRequestHandler,", true, false},
        {"QAbstractItemModel", true, false},
        {"DEFAULT_TIMEOUT_MS(fetchRemoteManifest,", true, false},
        {"isVisibleOnScreen);", true, false},
        {"notes.txt.", true, false},
        {"app.min.js", true, false},
        {"github_pat_mBPLIBuQSYL8xPOOdppbjy_cz5zyxDxc3VMtUYQD2Vm", true, true},
        {"MAPS_KEY=AIzaCZN7CPXHQW61CBHSS5mDOWy3vVNz0aQdomPE", true, true},
        {"'ghp_j8pI0d7fbVxx8m98zjGBE9jP6PL29pqyc7UY'", true, true},
        // Labels and keys without a prefix, and what labels in Chinese came out as.
        {"DB_PASSWORD=", false, true},
        {"api_key:", false, true},
        {"GH_TOKEN_VALUE=", false, true},
        {"SESSION_BLOB=+DiWSrfFiiv8700RLkjiL/UINOX862HIKNTaBkpq8iZOLY2q", false, true},
        {"NxuzScTya3dono", false, true},
        {"womwcceBKdelw7g", false, true},
        {"14:", false, true},
        {"#48", false, true},
        {"EKK", false, true},
        // A word alone, however it is cased: a key read without its digits may look so.
        {"QFIVEWKlTha", false, true},
        {"TIMEOUT", false, true},
        // Too short to tell.
        {"isValid", false, true},
        {"hf_abc", false, true},
    };
    for (const Case& c : cases) {
        const QString word = QString::fromUtf8(c.word);
        EXPECT_EQ(WordShape::plainlyLatin(word), c.plain) << c.word;
        EXPECT_EQ(!WordShape::plainWord(word), c.counted) << c.word;
    }
    EXPECT_TRUE(WordShape::suspect(QString::fromUtf8(cases[8].word)));
}

// Words the Latin model read that may begin a secret, so their line is read again closer: a prefix (as
// misread too) at the start or after a name's equals sign, a label word even inside a name.
TEST(WordShape, WordsThatMayBeginASecret) {
    struct Case {
        const char* word;
        bool suspect;
    };
    const Case cases[] = {
        {"AWS_ACCESS_KEY_ID=AKIAEKOX49E6R0LN394H", true}, {"AKlA7QWERTY", true}, {"\"ey]hbGciOiJIUzI1", true},
        {"glpat-", true}, {"9Lpat-MNbcU6", true}, {"-----BEGIN", true}, {"DB_PASSWORD=", true}, {"+44", true},
        {"ada.lovelace©example.com", true}, {"token_count", true}, {"lovelacegexample.org", true},
        {"parseConfigFile", false}, {"Merge", false}, {"skopeo", false}, {"release", false},
    };
    for (const Case& c : cases) EXPECT_EQ(WordShape::suspect(QString::fromUtf8(c.word)), c.suspect) << c.word;
}

// A placeholder in Chinese after a label comes out of the Latin model as a short word ("Fixe" for 未设置);
// it is read again with the Chinese model. Longer values, and short words after no label, are not.
TEST(WordShape, AShortWordAfterALabelIsReadAgain) {
    struct Case {
        const char *twoBack, *previous, *value;
        bool again;
    };
    const Case cases[] = {
        {"#", "password:", "Fixe", true},
        {"password", "=", "AIRE", true},
        {"", "密码：", "Fixe", true},
        {"#", "password:", "Fixe9q2Lm", false},
        {"#", "status:", "Fixe", false},
        {"password", "reset", "done", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WordShape::shortAfterLabel(QString::fromUtf8(c.twoBack), QString::fromUtf8(c.previous), QString::fromUtf8(c.value)), c.again)
            << c.previous << " " << c.value;
}

// A label in Chinese comes out of the Latin model as a few odd characters, with or without the separator
// after it; before a key-like value it is read again, wherever the separator went.
TEST(WordShape, AShortLabelBeforeAKeyLikeValueIsFound) {
    struct Case {
        const char *twoBack, *previous, *value;
        int back;
    };
    const Case cases[] = {
        {"export", "14:", "NxuzScTya3dono", 1},
        {"export", "E88", "=", 0},
        {"E88", "=", "p6JHs5xHkAtoswKr", 2},
        {"#48", "：", "WWAIe4&vcKaQ6KW3", 2},
        {"密钥", ":", "Hb8sKd2LqWz5Rt", 2},
        // Three characters read as five letters after a quote; a value of one case with a password's marks.
        {"“PALES", ":", "Sczcika!", 2},
        {"export", "ASA:", "tshw&h#%a3", 1},
        // The separator read with the value, a password of small letters and digits.
        {"export", "#45", "=<dragon34>", 1},
        {"export", "x", "=1.2.3", 0},
        {"export", "user", "=alice123", 0},
        // Lower-case names and values that are no key.
        {"", "id:", "Hb8sKd2LqWz5Rt", 0},
        {"id", "=", "Hb8sKd2LqWz5Rt", 0},
        {"E88", "=", "0.95", 0},
        {"E88", "=", "fa4846ce782bd1c5320e", 0},
        {"export", "=", "Hb8sKd2LqWz5Rt", 0},
        {"", "ASA:", "tshw-ha-a3", 0},
        {"", "Version", "1.0.3-rc1", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WordShape::labelBack(QString::fromUtf8(c.twoBack), QString::fromUtf8(c.previous), QString::fromUtf8(c.value)), c.back)
            << c.twoBack << " " << c.previous << " " << c.value;
}
