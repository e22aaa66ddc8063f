#include "agent/AgentTools.h"

#include "base/PngBytes.h"
#include "shots/Redactor.h"
#include "shots/Rendered.h"
#include "shots/ShotExport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace {
QByteArray png(const QImage& image) { return pngBytes(image).value(); }

QImage solid(QSize size, QColor colour) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Noise does not compress: a large picture of it stays far over the byte limit as PNG.
QImage noise(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    auto* random = QRandomGenerator::global();
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) line[x] = 0xff000000u | (random->generate() & 0xffffffu);
    }
    return image;
}

QImage decoded(const QJsonObject& block) {
    return QImage::fromData(QByteArray::fromBase64(block.value("data").toString().toLatin1()));
}

QJsonObject reply(const QString& tool, const QJsonObject& args = {}) {
    return QJsonDocument::fromJson(QCoro::waitFor(AgentTools::run(tool, args))).object();
}

QString firstText(const QJsonObject& result) {
    return result.value("content").toArray().first().toObject().value("text").toString();
}

// A history folder with figures, and the tools' ports pointed at it; the ports are restored after.
struct Tools {
    AgentPorts saved = AgentTools::ports();
    QTemporaryDir dir;
    QString history = dir.path() + "/history", shots = dir.path() + "/shots";
    QStringList log;
    int checks = 0;

    Tools() {
        QDir().mkpath(history + "/raw");
        QDir().mkpath(shots);
        AgentPorts& p = AgentTools::ports();
        p.historyDir = [this] { return history; };
        p.shotsFolder = [this] { return shots; };
        p.log = [this](const QString& line) { log << line; };
    }
    ~Tools() { AgentTools::ports() = saved; }

    void capture(const QString& name, const QImage& figure, const QString& said) {
        QFile image(shots + "/" + name);
        image.open(QIODevice::WriteOnly);
        image.write(png(figure));
        const QJsonObject line{{"time", "2025-03-14 09.05.33"}, {"image", name}, {"pasted", "图1\n" + said}};
        QFile lines(history + "/history.jsonl");
        lines.open(QIODevice::Append);
        lines.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + "\n");
    }
    // Masking on; the check hands back a copy, or nothing from the `failAt`-th image on.
    void maskWith(int failAt) {
        AgentPorts& p = AgentTools::ports();
        p.masking = [] { return true; };
        p.safeExport = [this, failAt](QByteArray bytes) -> QCoro::Task<std::optional<QByteArray>> {
            if (++checks >= failAt) co_return std::nullopt;
            co_return bytes;
        };
    }
};
}  // namespace

TEST(AgentTools, ArgumentsOutsideTheirRulesAreRefusedWithTheRuleInTheMessage) {
    const QString count = "Invalid count: expected an integer from 1 to 5.";
    const QString timeout = "Invalid timeout_seconds: expected an integer from 10 to 600.";
    const QString marks = "Invalid marks: expected a boolean.";
    const struct {
        const char* tool;
        QJsonObject args;
        QString message;  // empty: accepted
    } cases[] = {
        {"duzivo_latest", {{"count", 0}}, count},
        {"duzivo_latest", {{"count", 6}}, count},
        {"duzivo_latest", {{"count", 2.5}}, count},
        {"duzivo_latest", {{"count", "3"}}, count},
        {"duzivo_latest", {{"count", true}}, count},
        {"duzivo_latest", {{"count", 3.0}}, ""},
        {"duzivo_latest", {}, ""},
        {"duzivo_ask_user", {{"timeout_seconds", 5}}, timeout},
        {"duzivo_ask_user", {{"timeout_seconds", 601}}, timeout},
        {"duzivo_ask_user", {{"timeout_seconds", 600}}, ""},
        {"duzivo_capture", {{"capture", 21}}, "Invalid capture: expected an integer from 1 to 20."},
        {"duzivo_capture", {{"marks", 1}}, marks},
        {"duzivo_capture", {{"marks", "yes"}}, marks},
        {"duzivo_capture", {{"capture", 0}, {"marks", 1}}, "Invalid capture: expected an integer from 1 to 20."},
        {"duzivo_compare", {{"marks", 1}}, ""},
        {"nope", {{"count", 0}}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AgentTools::validationError(c.tool, c.args).value_or(""), c.message)
            << c.tool << " " << QJsonDocument(c.args).toJson(QJsonDocument::Compact).constData();
}

TEST(AgentTools, ImageBlocksStayWithinWhatHostsAccept) {
    // Small PNG: the bytes unchanged.
    const QByteArray small = png(solid({300, 200}, Qt::red));
    const auto kept = AgentTools::image(small);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->value("mimeType").toString(), "image/png");
    EXPECT_EQ(QByteArray::fromBase64(kept->value("data").toString().toLatin1()), small);

    // Over 2000 px: scaled to fit, proportions kept.
    const auto wide = AgentTools::image(png(solid({4000, 1000}, Qt::blue)));
    ASSERT_TRUE(wide);
    EXPECT_EQ(decoded(*wide).size(), QSize(2000, 500));

    // Over 1,000,000 bytes: JPEG within the limit, transparency flattened.
    const QByteArray heavy = png(noise({1000, 700}));
    ASSERT_GT(heavy.size(), 1000000);
    const auto jpeg = AgentTools::image(heavy);
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->value("mimeType").toString(), "image/jpeg");
    EXPECT_LE(QByteArray::fromBase64(jpeg->value("data").toString().toLatin1()).size(), 1000000);
    EXPECT_FALSE(decoded(*jpeg).isNull());

    // Bytes that are no picture never become an image block.
    EXPECT_FALSE(AgentTools::image("not an image"));
    EXPECT_FALSE(AgentTools::image(QByteArray()));
}

TEST(AgentTools, LatestGivesEachCaptureItsSummaryAndFigureAndLogsTheCall) {
    Tools t;
    EXPECT_EQ(firstText(reply("duzivo_latest")), "No Circle & Say captures yet.");
    t.capture("a.png", solid({120, 80}, Qt::red), "make it bigger");
    t.capture("b.png", solid({120, 80}, Qt::green), "make it blue");
    const QJsonObject result = reply("duzivo_latest", {{"count", 5}});
    EXPECT_FALSE(result.value("isError").toBool());
    const QJsonArray blocks = result.value("content").toArray();
    ASSERT_EQ(blocks.size(), 4);
    EXPECT_EQ(blocks[0].toObject().value("text").toString(),
              QString::fromUtf8("Capture 1 \u2014 2025-03-14 09:05\nWhat they said:\nmake it blue"));
    EXPECT_EQ(decoded(blocks[1].toObject()).pixelColor(5, 5), QColor(Qt::green));
    EXPECT_TRUE(blocks[2].toObject().value("text").toString().startsWith("Capture 2 \u2014 "));
    EXPECT_EQ(t.log, (QStringList{"AI 终端调用 duzivo_latest 没成", "AI 终端调用 duzivo_latest"}));

    reply("nope");
    EXPECT_EQ(t.log.last(), "AI 终端调用 nope 没成");
    EXPECT_EQ(firstText(reply("")), "Unknown tool .");
}

TEST(AgentTools, ARepeatedCallSeesAChangedFigureOrHistoryAndWritesWhatQtWould) {
    Tools t;
    t.capture("a.png", solid({120, 80}, Qt::red), "make it bigger");
    const QByteArray first = QCoro::waitFor(AgentTools::run("duzivo_latest", {}));
    EXPECT_EQ(first, QJsonDocument::fromJson(first).toJson(QJsonDocument::Compact));
    EXPECT_EQ(QCoro::waitFor(AgentTools::run("duzivo_latest", {})), first);

    // The same file name and size, other pixels: the next call sends them.
    t.capture("a.png", solid({120, 80}, Qt::blue), "make it bigger");
    const QJsonArray blocks = reply("duzivo_latest").value("content").toArray();
    EXPECT_EQ(decoded(blocks[1].toObject()).pixelColor(5, 5), QColor(Qt::blue));
    t.capture("a.png", solid({120, 80}, Qt::blue), "now smaller");
    EXPECT_TRUE(firstText(reply("duzivo_latest")).endsWith("now smaller"));
    EXPECT_EQ(t.log.size(), 4);
}

TEST(AgentTools, WithMaskingOnEveryFigureIsCheckedOrNoneIsSent) {
    Tools t;
    for (const char* name : {"a.png", "b.png", "c.png"}) t.capture(name, solid({64, 64}, Qt::gray), "this");

    t.maskWith(100);
    QJsonObject result = reply("duzivo_latest", {{"count", 3}});
    EXPECT_EQ(t.checks, 3);
    EXPECT_EQ(result.value("content").toArray().size(), 6);

    // The second of three fails its check: nothing of the tool's answer leaves, not even the first figure.
    t.checks = 0;
    t.maskWith(2);
    result = reply("duzivo_latest", {{"count", 3}});
    EXPECT_TRUE(result.value("isError").toBool());
    ASSERT_EQ(result.value("content").toArray().size(), 1);
    EXPECT_EQ(firstText(result), "Image safety check failed; no original image was sent. Please retry.");
    // The tool itself succeeded: its log line says so.
    EXPECT_EQ(t.log.last(), "AI 终端调用 duzivo_latest");
}

TEST(AgentTools, DuringAnUpdateRestartEveryCallIsTurnedAwayUnlogged) {
    Tools t;
    AgentTools::ports().beginWork = [] { return std::optional<QUuid>(); };
    for (const QJsonObject& args : {QJsonObject{}, QJsonObject{{"count", 99}}}) {
        const QJsonObject result = reply("duzivo_latest", args);
        EXPECT_TRUE(result.value("isError").toBool());
        EXPECT_EQ(firstText(result), "Vorn Tide is restarting for an update. Retry after it reopens.");
    }
    EXPECT_TRUE(t.log.isEmpty());
}

TEST(AgentTools, ReCaptureAndCompareNeedASavedArea) {
    Tools t;
    t.capture("a.png", solid({120, 80}, Qt::red), "this one");
    EXPECT_EQ(firstText(reply("duzivo_capture", {{"capture", 3}})), "No capture 3 with a circled area to re-capture.");
    EXPECT_EQ(firstText(reply("duzivo_capture")), "No capture 1 with a circled area to re-capture.");
    EXPECT_EQ(firstText(reply("duzivo_compare")),
              "Capture 1 has no saved area to compare (it was made before this feature, or had no marks).");
}

TEST(AgentTools, CompareReportsEachMarkAndTheWholeAreaAgainstTheSavedCopy) {
    Tools t;
    // A 400 x 300 point screen; the area (100, 100, 200 x 100) holds mark 1 (a box) and mark 2 (a point).
    QImage screen = solid({400, 300}, Qt::white);
    QFile raw(t.history + "/raw/r.png");
    raw.open(QIODevice::WriteOnly);
    raw.write(png(screen.copy(100, 100, 200, 100)));
    raw.close();
    t.capture("a.png", solid({200, 100}, Qt::white), "make it blue");
    QFile lines(t.history + "/history.jsonl");
    lines.open(QIODevice::ReadOnly);
    QJsonObject entry = QJsonDocument::fromJson(lines.readAll()).object();
    lines.close();
    entry["screen_pt"] = QJsonArray{400, 300};
    entry["crop"] = QJsonArray{100, 100, 200, 100};
    entry["scale"] = 1;
    entry["display"] = 0;
    entry["raw_image"] = "raw/r.png";
    entry["place"] = QJsonObject{{"app", "Editor"}};
    entry["pts"] = QJsonArray{QJsonArray{1, 120, 110, 40, 20}, QJsonArray{2, 270, 170, 0, 0}};
    lines.open(QIODevice::WriteOnly);
    lines.write(QJsonDocument(entry).toJson(QJsonDocument::Compact) + "\n");
    lines.close();

    QSizeF now(400, 300);
    AgentPorts& p = AgentTools::ports();
    p.grab = [s = &screen, n = &now](quint32) -> QCoro::Task<std::optional<AgentGrab>> { co_return AgentGrab{*s, *n}; };
    p.renderArea = [](const QImage& image, QSizeF, const QList<AgentMark>&, bool) -> std::optional<QByteArray> {
        return png(image.copy(100, 100, 200, 100));
    };

    QJsonObject result = reply("duzivo_compare");
    EXPECT_FALSE(result.value("isError").toBool());
    EXPECT_EQ(firstText(result),
              QString::fromUtf8("Before = what the user circled 2025-03-14 09:05 in Editor. After = the same area right now.\n"
                                "Mark 1: no visible change (0.0% of its pixels differ)\n"
                                "Mark 2: no visible change (0.0% of its pixels differ)\n"
                                "Whole area: 0.0% of pixels differ.\n"
                                "Nothing visibly changed \u2014 the fix may not be running yet (rebuild, reload or relaunch first)."));
    ASSERT_EQ(result.value("content").toArray().size(), 2);
    EXPECT_EQ(decoded(result.value("content").toArray()[1].toObject()).size(), QSize(200 + 24 + 200, 100 + 56));

    // A change inside a mark but too small for the whole area is still a change.
    QPainter(&screen).fillRect(QRect(120, 110, 4, 4), Qt::black);
    QStringList report = firstText(reply("duzivo_compare")).split('\n');
    ASSERT_EQ(report.size(), 4);
    EXPECT_EQ(report[1], "Mark 1: changed (2.0% of its pixels differ)");
    EXPECT_EQ(report[3], "Whole area: 0.1% of pixels differ.");

    // Mark 1's box turns black on a screen that has since changed size.
    QPainter(&screen).fillRect(QRect(120, 110, 40, 20), Qt::black);
    now = QSizeF(800, 600);
    report = firstText(reply("duzivo_compare")).split('\n');
    ASSERT_EQ(report.size(), 5);
    EXPECT_EQ(report[1], "Mark 1: changed (100.0% of its pixels differ)");
    EXPECT_EQ(report[2], "Mark 2: no visible change (0.0% of its pixels differ)");
    EXPECT_EQ(report[3], "Whole area: 4.0% of pixels differ.");
    EXPECT_EQ(report[4], "The screen size changed since the capture, so the areas may not line up exactly.");
}

// What leaves is masked at the size the picture was taken: an address too small to be found once the
// figure is scaled to what hosts accept is still covered in the scaled block.
TEST(AgentToolsMasking, AFigureIsMaskedAtFullSizeThenScaled) {
    Tools t;
    const SmallAddress shot = smallAddress();
    const auto unseen = Redactor::checked(shot.image.scaled(2000, 2000, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    ASSERT_TRUE(unseen && unseen->count == 0) << "the scaled copy shows the address: the case no longer tells";
    t.capture("a.png", shot.image, "this");
    QList<QSize> checked;
    AgentPorts& p = AgentTools::ports();
    p.masking = [] { return true; };
    p.safeExport = [&checked](QByteArray bytes) -> QCoro::Task<std::optional<QByteArray>> {
        checked << QImage::fromData(bytes).size();
        co_return ShotExport::checkedPNG(bytes);
    };
    const QJsonObject result = reply("duzivo_latest");
    ASSERT_FALSE(result.value("isError").toBool()) << firstText(result).toStdString();
    EXPECT_EQ(checked, QList<QSize>{shot.image.size()});
    const QImage sent = decoded(result.value("content").toArray()[1].toObject());
    ASSERT_EQ(sent.width(), 2000);
    EXPECT_GT(greyShareScaled(sent, shot.address, shot.image.width()), 0.9) << "the address left unmasked";
}
