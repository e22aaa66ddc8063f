#include "net/CloudHosts.h"
#include "net/NetTrace.h"
#include "speech/PointAPI.h"

#include <QJsonArray>
#include <gtest/gtest.h>

TEST(CloudHosts, PlainTransportOnlyOnLoopback) {
    struct Case {
        const char* url;
        bool safe;
    } cases[] = {
        {"https://api.example.com/", true},   {"wss://api.example.com/x", true},
        {"http://127.0.0.1:4/", true},         {"ws://127.0.0.1:4/x", true},
        {"ws://[::1]:4/x", true},              {"http://api.example.com/", false},
        {"ws://192.168.1.5:4/x", false},       {"ftp://127.0.0.1/", false},
    };
    for (const Case& c : cases) EXPECT_EQ(CloudHosts::safe(QUrl(c.url)), c.safe) << c.url;
}

TEST(CloudHosts, TheStreamOverrideIsHonouredOnlyForLoopback) {
    EXPECT_EQ(CloudHosts::streamOverride("ws://127.0.0.1:9000/s"), QUrl("ws://127.0.0.1:9000/s"));
    EXPECT_FALSE(CloudHosts::streamOverride("ws://10.0.0.8:9000/s"));
    EXPECT_FALSE(CloudHosts::streamOverride("wss://stream.example.com/s"));  // the token stays with our host
    EXPECT_FALSE(CloudHosts::streamOverride("not a url"));
    EXPECT_FALSE(CloudHosts::streamOverride("http://127.0.0.1:9000/s"));

    qputenv("DUZIVO_STREAM_URL", "ws://203.0.113.9:9000/steal");
    qputenv("VORNTIDE_API_URL", "http://127.0.0.1:5555");
    EXPECT_EQ(CloudHosts::stream(), QUrl("ws://127.0.0.1:5555/api/dovrin/stream"));
    qputenv("DUZIVO_STREAM_URL", "ws://127.0.0.1:9000/mock");
    EXPECT_EQ(CloudHosts::stream(), QUrl("ws://127.0.0.1:9000/mock"));
    qunsetenv("DUZIVO_STREAM_URL");
    EXPECT_EQ(CloudHosts::pointBase(), QUrl("http://127.0.0.1:5555/api/dovrin/"));
    qputenv("VORNTIDE_API_URL", "http://api.example.com/");
    EXPECT_FALSE(CloudHosts::stream());
    EXPECT_FALSE(CloudHosts::pointBase());
    qputenv("VORNTIDE_API_URL", "https://api.example.com/");
    EXPECT_EQ(CloudHosts::stream(), QUrl("wss://api.example.com/api/dovrin/stream"));
    qunsetenv("VORNTIDE_API_URL");
}

TEST(PointAPI, CleanUpBody) {
    PointAPI::Request r;
    r.pieces = {{"Make this", 0.0}, {" red.", 1.234}};
    r.duration = 2.0;
    r.marks = QJsonArray{QJsonObject{{"n", 1}}};
    r.lang = "en";
    r.vocab = {"Vorn", "Tide"};
    r.personalWords = {"Tide"};
    QJsonObject b = PointAPI::body(r);
    const QJsonArray segments = b.value("segments").toArray();
    ASSERT_EQ(segments.size(), 2);
    EXPECT_EQ(segments[0].toObject().value("start").toDouble(), 0);
    EXPECT_EQ(segments[0].toObject().value("end").toDouble(), 1.23);
    EXPECT_EQ(segments[1].toObject().value("start").toDouble(), 1.23);
    EXPECT_EQ(segments[1].toObject().value("end").toDouble(), 2);
    EXPECT_EQ(b.value("raw").toString(), "Make this red.");
    EXPECT_EQ(b.value("dur").toDouble(), 2);
    EXPECT_EQ(b.value("vocab").toString(), "Vorn,Tide");
    EXPECT_EQ(b.value("lang").toString(), "en");
    EXPECT_FALSE(b.contains("output_lang"));
    EXPECT_FALSE(b.contains("protected_vocab"));
    EXPECT_FALSE(b.contains("context"));

    r.duration = 1.0;  // shorter than the last start
    r.outputLanguage = "ja";
    r.place = Whereabouts{"Editor", QStringLiteral("main.cpp"), std::nullopt};
    b = PointAPI::body(r);
    EXPECT_EQ(b.value("segments").toArray()[1].toObject().value("end").toDouble(), 1.23);
    EXPECT_EQ(b.value("output_lang").toString(), "ja");
    EXPECT_EQ(b.value("protected_vocab").toArray(), QJsonArray{"Tide"});
    EXPECT_EQ(b.value("context").toObject().value("app").toString(), "Editor");
    EXPECT_EQ(PointAPI::twoDecimals(0.125), 0.13);
    EXPECT_EQ(PointAPI::twoDecimals(-0.125), -0.13);
}

TEST(PointAPI, ReplyDecodingAndTheLanguageRule) {
    EXPECT_THROW(PointAPI::Result::decode(R"({"raw":"a"})"), PointAPI::DecodeError);
    EXPECT_THROW(PointAPI::Result::decode(R"({"raw":"a","text":1})"), PointAPI::DecodeError);
    EXPECT_THROW(PointAPI::Result::decode(R"({"raw":"a","text":"b","usable":"yes"})"), PointAPI::DecodeError);
    EXPECT_THROW(PointAPI::Result::decode("[]"), PointAPI::DecodeError);
    const auto plain = PointAPI::Result::decode(R"({"raw":"a","text":"","extra":[1]})");
    EXPECT_EQ(plain.text, "");
    EXPECT_FALSE(PointAPI::honours(plain, "en"));
    const auto full = PointAPI::Result::decode(R"({"raw":"a","text":"b","output_lang":"en","output_status":"completed","usable":true})");
    EXPECT_TRUE(PointAPI::honours(full, "en"));
    EXPECT_FALSE(PointAPI::honours(full, "ja"));
    auto degraded = full;
    degraded.degraded = true;
    EXPECT_FALSE(PointAPI::honours(degraded, "en"));
    auto noUsable = full;
    noUsable.usable.reset();
    EXPECT_FALSE(PointAPI::honours(noUsable, "en"));
}

TEST(NetTrace, TimingLine) {
    EXPECT_EQ(NetTrace().summary(), QStringLiteral("没拿到网络计时"));
    NetTrace::Moments m;
    m.protocol = "http/1.1";
    m.requestStart = 3;
    m.responseStart = 10;
    m.responseEnd = 12;
    m.total = 13;
    EXPECT_EQ(NetTrace::line(m), QStringLiteral("http/1.1 新连接 建连 3ms 发出到首字节 7ms 收完 2ms 总 13ms"));
    m.requestStart.reset();
    m.reused = true;
    m.protocol.clear();
    EXPECT_EQ(NetTrace::line(m), QStringLiteral("? 复用连接 建连 -ms 发出到首字节 -ms 收完 2ms 总 13ms"));
}
