/*
 * Compares both forms of a Whereabouts, compact JSON and a bracketed line of text, against one
 * table of cases.
 */
#include "base/Whereabouts.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

// An optional holding a null QString counts as absent too, so the Term case yields the app alone.
TEST(Whereabouts, AbsentFieldsAreLeftOutOfBothForms) {
    struct Case {
        Whereabouts w;
        const char* json;
        QString line;
    } cases[] = {
        {{"Xcode", std::nullopt, std::nullopt}, R"({"app":"Xcode"})", QStringLiteral("（在 Xcode）")},
        {{"Safari", std::nullopt, "https://a.b/c"}, R"({"app":"Safari","url":"https://a.b/c"})",
         QStringLiteral("（在 Safari · https://a.b/c）")},
        {{"Chrome", "Docs", "https://x.y"}, R"({"app":"Chrome","title":"Docs","url":"https://x.y"})",
         QStringLiteral("（在 Chrome · Docs · https://x.y）")},
        {{"Term", QString(), QString()}, R"({"app":"Term"})", QStringLiteral("（在 Term）")},
    };
    for (const Case& c : cases) {
        // QJsonObject keeps its keys sorted, so the bytes can be compared directly.
        EXPECT_EQ(QJsonDocument(c.w.json()).toJson(QJsonDocument::Compact), QByteArray(c.json));
        EXPECT_EQ(c.w.line(), c.line);
    }
}
