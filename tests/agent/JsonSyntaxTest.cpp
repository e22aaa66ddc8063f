#include "agent/JsonSyntax.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

TEST(JsonSyntax, AcceptsOneObjectAndNothingElse) {
    const struct {
        QByteArray text;
        bool object;
    } cases[] = {
        {R"({})", true},
        {" \r\n\t{ \"a\" : [1, -0.5e+3, 0, 2E-2, true, false, null, \"\\u00e9\\n\\\"\\/\"] , \"b\":{\"c\":{}}} \n", true},
        {"{\"k\":\"\xe4\xbd\xa0\xe5\xa5\xbd \xf0\x9f\x98\x80\"}", true},
        {"{\"data\":\"iVBORw0KGgo+/=\",\"mimeType\":\"image/png\",\"type\":\"image\"}", true},
        {"", false},
        {"[1]", false},
        {"\"text\"", false},
        {"{}{}", false},
        {"{} x", false},
        {"{\"a\":1,}", false},
        {"{\"a\" 1}", false},
        {"{a:1}", false},
        {"{\"a\":01}", false},
        {"{\"a\":1.}", false},
        {"{\"a\":.5}", false},
        {"{\"a\":+1}", false},
        {"{\"a\":1e}", false},
        {"{\"a\":tru}", false},
        {"{\"a\":\"\\x\"}", false},
        {"{\"a\":\"\\u12g4\"}", false},
        {"{\"a\":\"tab\there\"}", false},
        {"{\"a\":\"line\nfeed\"}", false},
        {"{\"a\":\"cut", false},
        {"{\"content\":[{\"type\":\"text\"", false},
        {"{\"a\":\"\xc0\xaf\"}", false},          // overlong
        {"{\"a\":\"\xed\xa0\x80\"}", false},      // an encoded surrogate
        {"{\"a\":\"\xf4\x90\x80\x80\"}", false},  // past U+10FFFF
        {"{\"a\":\"\xe4\xbd\"}", false},          // cut sequence
        {"{\"a\":\"\xff\"}", false},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonSyntax::isObject(c.text), c.object) << c.text.toStdString();
}

TEST(JsonSyntax, NestingPastTheLimitIsBroken) {
    const auto nested = [](int depth) {
        return "{\"a\":" + QByteArray(depth - 1, '[') + QByteArray(depth - 1, ']') + "}";
    };
    EXPECT_TRUE(JsonSyntax::isObject(nested(JsonSyntax::maxDepth)));
    EXPECT_FALSE(JsonSyntax::isObject(nested(JsonSyntax::maxDepth + 1)));
    EXPECT_FALSE(JsonSyntax::isObject(QByteArray(100000, '{')));
}

// Damaged copies of a reply (every byte dropped, cut or replaced): never taken where Qt's own parser
// refuses them. Qt is the more lenient one (unknown escapes, raw line feeds in strings), which agents'
// parsers are not.
TEST(JsonSyntax, NeverTakesWhatQtRefusesInDamagedReplies) {
    const QByteArray reply = "{\"content\":[{\"text\":\"Capture 1 \xe2\x80\x94 at 09:05\\nsaid \\\"x\\\"\",\"type\":\"text\"},"
                             "{\"data\":\"iVBO+/==\",\"mimeType\":\"image/png\",\"type\":\"image\"}],\"isError\":false,"
                             "\"n\":[-1.5e3,0,true,null]}";
    const auto agree = [](const QByteArray& text) {
        if (JsonSyntax::isObject(text)) EXPECT_TRUE(QJsonDocument::fromJson(text).isObject()) << text.toStdString();
    };
    agree(reply);
    const char replacements[] = {'"', '\\', '{', '}', '[', ']', ',', ':', ' ', 'x', '0', '\n', '\x01', '\x80'};
    for (qsizetype i = 0; i < reply.size(); ++i) {
        agree(reply.left(i));
        agree(QByteArray(reply).remove(i, 1));
        for (char c : replacements) {
            QByteArray changed = reply;
            changed[i] = c;
            agree(changed);
        }
    }
}
