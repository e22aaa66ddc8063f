/*
 * Pins down how a language is chosen and how its texts are found. Raw values and the desktop's
 * preferred list lead to a Lang, whose templates come from JSON tables keyed by the Chinese source
 * text. Plural entries feed two lookups, one for the general form and one for the singular, and a
 * count decides between them. L() goes through the current language, which is a concrete one and
 * not the system setting.
 */
#include "base/L.h"
#include "base/Lang.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Lang, RawValuesAreExactAndOrdered) {
    QStringList raws;
    for (Lang l : Lang::allCases()) raws << l.rawValue();
    EXPECT_EQ(raws, (QStringList{"system", "zh-Hans", "zh-Hant", "en", "fr", "es", "de", "ja", "ko", "pt", "it"}));
    for (Lang l : Lang::allCases()) EXPECT_EQ(Lang::fromRaw(l.rawValue()), l);
    // Near misses in case, separator or length must fail, since matching is exact and nothing is
    // normalised.
    for (const char* bad : {"zh-hans", "EN", "zh", "ja_JP", ""}) EXPECT_FALSE(Lang::fromRaw(bad).has_value()) << bad;
    EXPECT_EQ(Lang(Lang::ja).title(), "日本語");
    EXPECT_EQ(Lang(Lang::pt).locale().name(), "pt_BR");
}

TEST(Lang, ResolvesThePreferredLanguages) {
    const struct {
        QStringList preferred;
        Lang expected;
    } cases[] = {
        {{"zh-Hant-TW"}, Lang::zhHant},
        {{"zh-HK"}, Lang::zhHant},
        {{"zh_MO"}, Lang::zhHant},
        {{"zh-Hans-CN"}, Lang::zhHans},
        {{"zh-Hans-HK"}, Lang::zhHans},  // an explicit script beats the region
        {{"zh"}, Lang::zhHans},
        {{"sv-SE", "de-DE"}, Lang::de},
        {{"sv-SE"}, Lang::en},
        {{"C"}, Lang::en},
        {{}, Lang::en},
        {{"pt_PT.UTF-8"}, Lang::pt},
        {{"sv", "zh-TW", "fr"}, Lang::zhHant},  // Chinese ends the walk
    };
    // The list is walked in order: for "sv-SE", "de-DE" the first has no match and the second
    // gives de. A list that runs out, or is empty, ends at en.
    for (const auto& c : cases)
        EXPECT_EQ(Lang::resolve(Lang::system, c.preferred), c.expected) << c.preferred.join(",").toStdString();
    EXPECT_EQ(Lang::resolve(Lang::ko, {"de-DE"}), Lang::ko);  // a chosen language ignores the desktop
}

TEST(Lang, TablesOfAllSubsystemsMergeAndABrokenOneAddsNothing) {
    QTemporaryDir root;
    // Writes one table as subsystem/language.json, making the subsystem's folder first.
    auto put = [&](const QString& rel, const QByteArray& text) {
        QDir().mkpath(QFileInfo(root.filePath(rel)).path());
        QFile f(root.filePath(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    put("app/fr.json", R"({"深色":"Sombre","数字":7})");
    put("capture/fr.json", R"({"图%ld":"Image %ld"})");
    put("speech/fr.json", R"({"坏":"Mauvais",)");
    // "%ld 天" has both forms. "%ld 次" has just "one", so it is missing from the main table but
    // still counts as a singular.
    put("window/fr.json", R"({"%ld 天":{"one":"%ld jour","other":"%ld jours"},"%ld 次":{"one":"%ld fois"}})");
    const auto table = Lang::loadTables(root.path(), "fr");
    EXPECT_EQ(table.size(), 3);  // the number, the broken file and a text without its plural are left out
    EXPECT_EQ(table.value("深色"), "Sombre");
    EXPECT_EQ(table.value("图%ld"), "Image %ld");
    EXPECT_EQ(table.value("%ld 天"), "%ld jours");
    const auto singulars = Lang::loadSingulars(root.path(), "fr");
    // Both "one" forms are here, including the one whose entry has no "other".
    EXPECT_EQ(singulars.size(), 2);
    EXPECT_EQ(singulars.value("%ld 天"), "%ld jour");
}

// "1 days" reads wrong: a count of one takes the singular where the language has one (French also
// for zero), and the languages without a plural keep their one form.
TEST(Lang, ACountOfOneTakesTheSingular) {
    const struct {
        Lang lang;
        const char* source;
        qint64 count;
        QString expected;
    } cases[] = {
        {Lang::en, "%ld 天", 1, "%ld day"},
        {Lang::en, "%ld 天", 2, "%ld days"},
        {Lang::en, "%ld 天", 0, "%ld days"},
        {Lang::en, "%ld 张", 1, "%ld image"},
        {Lang::en, "%ld 次", 1, "%ld time"},
        {Lang::en, "%ld 条记录", 1, "%ld record"},
        {Lang::en, "还差 %ld 步", 1, "%ld step left"},
        {Lang::de, "%ld 天", 1, "%ld Tag"},
        {Lang::de, "%ld 条记录", 1, "%ld Eintrag"},
        {Lang::es, "%ld 次", 1, "%ld vez"},
        {Lang::fr, "%ld 天", 0, "%ld jour"},
        {Lang::fr, "%ld 天", 2, "%ld jours"},
        {Lang::it, "%ld 张", 1, "%ld immagine"},
        {Lang::pt, "图片保存 %ld 天", 1, "imagens guardadas por %ld dia"},
        {Lang::ja, "%ld 天", 1, Lang(Lang::ja).templateFor("%ld 天")},
        {Lang::zhHans, "%ld 天", 1, "%ld 天"},
    };
    // The template comes back with %ld still in it; the count merely picks the form. Zero gives
    // "%ld days" in English but "%ld jour" in French.
    for (const auto& c : cases)
        EXPECT_EQ(Lang(c.lang).templateFor(c.source, c.count), c.expected) << c.lang.rawValue().toStdString() << " " << c.count;
    // Without a count the general form is used, as for any number other than one in English.
    EXPECT_EQ(Lang(Lang::en).templateFor("%ld 天", std::nullopt), "%ld days");
    EXPECT_EQ(TextFormat::count({FormatArg("词本"), FormatArg(3), FormatArg(1)}), 3);  // the first integer counts
}

TEST(Lang, TemplatesAndTheLookup) {
    EXPECT_EQ(Lang(Lang::zhHans).templateFor("图%ld"), "图%ld");
    EXPECT_EQ(Lang(Lang::system).templateFor("图%ld"), "图%ld");
    EXPECT_EQ(Lang(Lang::en).templateFor("图%ld"), "Image %ld");
    // A text with no translation comes back as its own source, so a gap in a table shows Chinese
    // instead of nothing.
    EXPECT_EQ(Lang(Lang::en).templateFor("没有这句"), "没有这句");
    EXPECT_EQ(L("图%ld"), Lang::current().templateFor("图%ld"));
    // A percent sign that starts no placeholder must pass through unchanged.
    EXPECT_EQ(L("百分之%没有参数"), "百分之%没有参数");
    EXPECT_NE(Lang::current(), Lang::system);
}
