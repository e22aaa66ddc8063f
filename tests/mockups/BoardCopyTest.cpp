#include "mockups/BoardCopy.h"

#include <gtest/gtest.h>

TEST(BoardCopy, EveryTableHasSeventeenEntries) {
    for (Lang lang : {Lang::fr, Lang::es, Lang::de, Lang::ja, Lang::ko, Lang::pt, Lang::it})
        EXPECT_EQ(BoardCopy::table(lang).size(), 17) << int(Lang::Case(lang));
    EXPECT_TRUE(BoardCopy::table(Lang::en).isEmpty());
}

TEST(BoardCopy, EveryLanguageFillsEveryField) {
    for (Lang lang : {Lang::system, Lang::zhHans, Lang::zhHant, Lang::en, Lang::fr, Lang::es, Lang::de, Lang::ja, Lang::ko,
                      Lang::pt, Lang::it}) {
        const BoardCopy c = BoardCopy::forLang(lang);
        EXPECT_EQ(c.side.size(), 5);
        EXPECT_EQ(c.picked, c.side[1]);
        EXPECT_EQ(c.title, c.side[1]);
        EXPECT_EQ(c.keys.size(), 3);
        for (const QString& s : {c.subtitle, c.avatar, c.avatarHint, c.nameLabel, c.name, c.emailLabel, c.email, c.save, c.live,
                                 c.box, c.freehand})
            EXPECT_FALSE(s.isEmpty());
        EXPECT_TRUE(c.email.endsWith(QLatin1String("@example.com")));
    }
}

TEST(BoardCopy, SpanishIsBuiltFromItsTable) {
    const BoardCopy c = BoardCopy::forLang(Lang::es);
    EXPECT_EQ(c.picked, QStringLiteral("Perfil"));
    EXPECT_EQ(c.title, QStringLiteral("Perfil"));
    EXPECT_EQ(c.live, BoardCopy::table(Lang::es)[11]);
    const QList<QPair<QString, QString>> keys{{QStringLiteral("⌥"), QStringLiteral("pegar")},
                                              {QStringLiteral("↶"), QStringLiteral("deshacer")},
                                              {QStringLiteral("Esc"), QStringLiteral("cancelar")}};
    EXPECT_EQ(c.keys, keys);
}

TEST(BoardCopy, SampleNamesAndAddresses) {
    const BoardCopy hans = BoardCopy::forLang(Lang::zhHans), hant = BoardCopy::forLang(Lang::zhHant);
    const BoardCopy en = BoardCopy::forLang(Lang::en), ko = BoardCopy::forLang(Lang::ko);
    EXPECT_EQ(hant.email, hans.email);
    EXPECT_NE(hant.name, hans.name);
    EXPECT_EQ(hant.name.size(), hans.name.size());
    EXPECT_EQ(ko.name, en.name);
    EXPECT_EQ(ko.email, en.email);
    EXPECT_EQ(BoardCopy::forLang(Lang::system).live, hans.live);
}

TEST(BoardCopy, TextsKeepTheirTypography) {
    EXPECT_TRUE(BoardCopy::forLang(Lang::en).live.contains(QStringLiteral(" — ")));
    EXPECT_TRUE(BoardCopy::forLang(Lang::de).live.contains(QStringLiteral(" – ")));
    EXPECT_TRUE(BoardCopy::forLang(Lang::fr).live.contains(QStringLiteral(" ; ")));
    EXPECT_TRUE(BoardCopy::forLang(Lang::it).live.contains(QStringLiteral("all’email")));
}
