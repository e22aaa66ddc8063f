#include "delivery/EditDiff.h"

#include <gtest/gtest.h>

using EditDiff::Fix;

namespace EditDiff {
void PrintTo(const Fix& f, std::ostream* out) { *out << f.wrong.toStdString() << " -> " << f.right.toStdString(); }
}

TEST(EditDiff, TokensSplitWordsFromEveryOtherCharacter) {
    EXPECT_EQ(EditDiff::tokens("we use cloud"), (QStringList{"we", " ", "use", " ", "cloud"}));
    EXPECT_EQ(EditDiff::tokens("a.b-c@d, 中文"), (QStringList{"a.b-c@d", ",", " ", "中", "文"}));
    EXPECT_EQ(EditDiff::tokens("👍🏽ok"), (QStringList{"👍🏽", "ok"}));  // one grapheme, one token
    EXPECT_TRUE(EditDiff::tokens("").isEmpty());
}

TEST(EditDiff, ChangedRatioCountsRemovedPastedTokens) {
    EXPECT_DOUBLE_EQ(EditDiff::changedRatio("", "anything"), 1.0);
    EXPECT_DOUBLE_EQ(EditDiff::changedRatio("a b", "a b"), 0.0);
    EXPECT_DOUBLE_EQ(EditDiff::changedRatio("a b", ""), 1.0);
    EXPECT_DOUBLE_EQ(EditDiff::changedRatio("a b c d", "a b c x"), 1.0 / 7.0);
}

TEST(EditDiff, DifferenceIsMinimal) {
    const QStringList a{"a", "b", "c", "a", "b", "b", "a"}, b{"c", "b", "a", "b", "a", "c"};
    const auto s = EditDiff::difference(a, b);
    EXPECT_EQ(s.removed.size() + s.inserted.size(), 5);
    // Applying the script to a gives b.
    QStringList rebuilt;
    for (qsizetype i = 0, j = 0; i < a.size() || j < b.size();) {
        if (s.inserted.contains(j)) {
            rebuilt.append(b[j++]);
        } else if (s.removed.contains(i)) {
            ++i;
        } else {
            rebuilt.append(a[i++]);
            ++j;
        }
    }
    EXPECT_EQ(rebuilt, b);
}

namespace {
// A long document of ordinary words, `size` characters, with `inside` at `at` (a share of its length).
QString document(qsizetype size, const QString& inside, double at) {
    const QStringList words{"the", "report", "lists", "every", "open", "item", "and", "its", "owner", "today"};
    QString out;
    for (int i = 0; out.size() < size; ++i) out += words[i % words.size()] + (i % 13 == 12 ? ".\n" : " ");
    out.truncate(size);
    return out.insert(qsizetype(double(size) * at), inside);
}
}

TEST(EditDiff, APasteInsideALongDocumentIsFoundAndItsFixLearned) {
    const QString pasted = "please ask Paul to review the cloud code change";
    const QString edited = "please ask Paul to review the Claude code change";
    struct Case {
        const char* name;
        double at;
        QString left;
        QList<Fix> expected;
    } cases[] = {
        {"at the start", 0.0, edited, {{"cloud", "Claude"}}},
        {"in the middle", 0.5, edited, {{"cloud", "Claude"}}},
        {"at the end", 1.0, edited, {{"cloud", "Claude"}}},
        {"its first words edited too", 0.3, "kindly ask Paul to review the Claude code change", {{"cloud", "Claude"}}},
        {"left as pasted", 0.7, pasted, {}},
    };
    for (const auto& c : cases) {
        const QString field = document(100000, c.left, c.at);
        EXPECT_EQ(EditDiff::fixes(pasted, field), c.expected) << c.name;
        EXPECT_LT(EditDiff::changedRatio(pasted, field), 0.2) << c.name;
        ASSERT_TRUE(EditDiff::window(pasted, field)) << c.name;
        EXPECT_LE(EditDiff::window(pasted, field)->size(), 3 * pasted.size() + 64) << c.name;
    }
    // Nothing of it left: all of it counts as changed, and nothing is learned.
    const QString gone = document(100000, "", 0.5);
    EXPECT_FALSE(EditDiff::window(pasted, gone));
    EXPECT_DOUBLE_EQ(EditDiff::changedRatio(pasted, gone), 1.0);
    EXPECT_TRUE(EditDiff::fixes(pasted, gone).isEmpty());
}

TEST(EditDiff, AShortPasteInsideALongDocumentIsFoundAroundTheWordTheUserFixed) {
    struct Case {
        const char* name;
        QString pasted, left;
        double at;
        QList<Fix> expected;
    } cases[] = {
        {"17 characters, the middle word fixed", "we use cloud code", "we use Claude code", 0.5, {{"cloud", "Claude"}}},
        {"14 characters, near the start", "ping cloud now", "ping Claude now", 0.1, {{"cloud", "Claude"}}},
        {"13 characters, near the end", "tell Pawl now", "tell Paul now", 0.9, {{"Pawl", "Paul"}}},
        {"left as pasted", "we use cloud code", "we use cloud code", 0.5, {}},
    };
    for (const auto& c : cases) {
        const QString field = document(100000, " " + c.left + " ", c.at);
        EXPECT_EQ(EditDiff::fixes(c.pasted, field), c.expected) << c.name;
        EXPECT_LE(EditDiff::changedRatio(c.pasted, field), 0.5) << c.name;
    }
}

TEST(EditDiff, AWordFixedAtTheEdgeOfAPasteIsLearnedApartFromTheTextAroundIt) {
    struct Case {
        const char* name;
        QString pasted, before, left, after;
        QList<Fix> expected;
    } cases[] = {
        {"Latin, first word, text before", "cloud code is ready", "Note: ", "Claude code is ready", "",
         {{"cloud", "Claude"}}},
        {"Latin, first word, text on both sides", "cloud code is ready", "Hi team, ", "Claude code is ready",
         " See you.", {{"cloud", "Claude"}}},
        {"Latin, first word, a word before", "cloud code is ready", "so ", "Claude code is ready", "",
         {{"cloud", "Claude"}}},
        {"Latin, last word, text after", "please ask Pawl", "", "please ask Paul", ", thanks", {{"Pawl", "Paul"}}},
        {"Latin, last word, text on both sides", "please ask Pawl", "Done. ", "please ask Paul", " today",
         {{"Pawl", "Paul"}}},
        {"Latin, last word, its last letter changed", "we use cloud", "Hi, ", "we use Claude", " now",
         {{"cloud", "Claude"}}},
        {"Latin, middle word, text on both sides", "we use cloud code", "Hi, ", "we use Claude code", " now",
         {{"cloud", "Claude"}}},
        {"Latin, first word, nothing around", "cloud code is ready", "", "Claude code is ready", "",
         {{"cloud", "Claude"}}},
        {"Latin, last word, nothing around", "please ask Pawl", "", "please ask Paul", "", {{"Pawl", "Paul"}}},
        {"Chinese, first character, text before", "工园很大，明天去", "我说：", "公园很大，明天去", "",
         {{"工园", "公园"}}},
        {"Chinese, last character, text after", "我们去公圆", "", "我们去公园", "吧。", {{"公圆", "公园"}}},
        {"Chinese, last character, text on both sides", "我们去公圆", "明天", "我们去公园", "玩吧", {{"公圆", "公园"}}},
        {"Chinese, middle character, text on both sides", "我们今天去公圆玩", "好，", "我们今天去公园玩", "。",
         {{"公圆玩", "公园玩"}}},
        {"Chinese, first character, nothing around", "工园很大，明天去", "", "公园很大，明天去", "",
         {{"工园", "公园"}}},
        {"Latin in Chinese, first word", "cloud code 很好", "我觉得", "Claude code 很好", "。",
         {{"cloud", "Claude"}}},
        {"left as pasted, text around", "cloud code is ready", "Note: ", "cloud code is ready", " ok", {}},
        {"text typed before, nothing fixed", "cloud code is ready", "Claude says ", "cloud code is ready", "", {}},
        // Pasted right against a word of the field: the two run together, and nothing was fixed.
        {"Latin, glued to the word before", "please ask Paul", "owner", "please ask Paul", "", {}},
        {"Latin, glued to the word after", "please ask Paul", "", "please ask Paul", "today", {}},
        {"Latin, glued to the word before, that word replaced", "please ask Paul", "owner", "kindly ask Paul", "", {}},
        {"Latin, glued to the word before, that word fixed", "please ask Paul", "own", "Pleaze ask Paul", "", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EditDiff::fixes(c.pasted, c.before + c.left + c.after), c.expected) << c.name;
        // The same inside a long document.
        const QString field = document(100000, "\n" + c.before + c.left + c.after + "\n", 0.5);
        EXPECT_EQ(EditDiff::fixes(c.pasted, field), c.expected) << c.name << ", in a long document";
    }
}

struct FixCase {
    const char* name;
    QString pasted, final;
    QList<Fix> expected;
};

TEST(EditDiff, WhichEditsAreLearned) {
    const FixCase cases[] = {
        {"misheard word in a sentence", "we use cloud code", "we use Claude code", {{"cloud", "Claude"}}},
        {"one Chinese character keeps its neighbours", "我们今天去公圆玩", "我们今天去公园玩", {{"公圆玩", "公园玩"}}},
        {"two separate fixes", "the cat sat on the mat today", "the bat sat on the hat today",
         {{"cat", "bat"}, {"mat", "hat"}}},
        {"rewrite of more than half", "one two three", "four five six", {}},
        {"pure insertion", "we use code", "we use Claude code", {}},
        {"pure deletion", "we use Claude code", "we use code", {}},
        {"number to number", "wait 15 minutes", "wait 50 minutes", {}},
        {"17 characters", "see abcdefghijklmnopq now", "see abcdefghijklmnopr now", {}},
        {"word of very different length", "an apple", "banana apple", {}},
        {"non-word lengths differ by two", "他说好", "他说你们好", {}},
        {"identical", "same text", "same text", {}},
        {"nothing pasted", "", "new", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(EditDiff::fixes(c.pasted, c.final), c.expected) << c.name;
}

TEST(EditDiff, Plausibility) {
    struct P {
        QString wrong, right;
        bool ok;
    } cases[] = {
        {"cloud", "Claude", true},  {"", "x", false},          {"x", "x", false},        {"15", "50", false},
        {"１５", "50", false},        {"it", "their", false},    {"cat", "dog", false},    {"cat", "cut", true},
        {"公圆", "公园", true},        {"公圆", "花园子", false},   {"...", "---", false},    {"v2", "v3", true},
    };
    for (const auto& c : cases) EXPECT_EQ(EditDiff::plausible(c.wrong, c.right), c.ok) << c.wrong.toStdString();
}

TEST(EditDiff, WordAndLetterTests) {
    EXPECT_TRUE(EditDiff::word(""));
    EXPECT_TRUE(EditDiff::word("a.b c_d-e+f#g@h"));
    EXPECT_FALSE(EditDiff::word("a,b"));
    EXPECT_FALSE(EditDiff::word("é"));
    EXPECT_TRUE(EditDiff::letter("中"));
    EXPECT_TRUE(EditDiff::letter("-3-"));
    EXPECT_FALSE(EditDiff::letter("-,."));
}
