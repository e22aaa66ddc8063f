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
    for (const auto& c : cases)
        EXPECT_EQ(Lang::resolve(Lang::system, c.preferred), c.expected) << c.preferred.join(",").toStdString();
    EXPECT_EQ(Lang::resolve(Lang::ko, {"de-DE"}), Lang::ko);  // a chosen language ignores the desktop
}

TEST(Lang, TablesOfAllSubsystemsMergeAndABrokenOneAddsNothing) {
    QTemporaryDir root;
    auto put = [&](const QString& rel, const QByteArray& text) {
        QDir().mkpath(QFileInfo(root.filePath(rel)).path());
        QFile f(root.filePath(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    put("app/fr.json", R"({"深色":"Sombre","数字":7})");
    put("capture/fr.json", R"({"图%ld":"Image %ld"})");
    put("speech/fr.json", R"({"坏":"Mauvais",)");
    const auto table = Lang::loadTables(root.path(), "fr");
    EXPECT_EQ(table.size(), 2);  // the number and the broken file are left out
    EXPECT_EQ(table.value("深色"), "Sombre");
    EXPECT_EQ(table.value("图%ld"), "Image %ld");
}

TEST(Lang, TemplatesAndTheLookup) {
    EXPECT_EQ(Lang(Lang::zhHans).templateFor("图%ld"), "图%ld");
    EXPECT_EQ(Lang(Lang::system).templateFor("图%ld"), "图%ld");
    EXPECT_EQ(Lang(Lang::en).templateFor("图%ld"), "Image %ld");
    EXPECT_EQ(Lang(Lang::en).templateFor("没有这句"), "没有这句");
    EXPECT_EQ(L("图%ld"), Lang::current().templateFor("图%ld"));
    EXPECT_EQ(L("百分之%没有参数"), "百分之%没有参数");
    EXPECT_NE(Lang::current(), Lang::system);
}
