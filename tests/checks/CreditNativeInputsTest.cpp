/*
 * Tests the inputs of the native credit check without real devices. Small WAV files are assembled
 * in memory from chunks, so a single field or the chunk order can be wrong at a time. Key presses
 * go to a HoldKey on its own memory tap, and the figure and its text are paired on a private
 * clipboard. Bad input is reported by throwing a Problem whose kind tells an invalid test from a
 * failed result.
 */
#include "checks/CreditNativeInputs.h"

#include "capture/HoldKey.h"
#include "platform/Platform.h"
#include "platform/memory/MemoryEventTap.h"
#include "platform/memory/MemoryKeys.h"

#include <QElapsedTimer>
#include <QtEndian>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

using CreditNativeCheck::Problem;
using Kind = CreditNativeCheck::Problem::Kind;

namespace {

QByteArray le32(quint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// RIFF chunks start on even offsets, so an odd body gets a zero byte that its size field does not
// count. "abc" is stored with size 3 but takes 12 bytes with its header.
QByteArray chunk(const QByteArray& id, const QByteArray& body) {
    QByteArray c = id + le32(quint32(body.size())) + body;
    if (body.size() % 2) c += '\0';
    return c;
}

// tag and channels are 16-bit fields; rate 32-bit; bits at byte 14.
QByteArray fmt(quint16 tag = 1, quint16 channels = 1, quint32 rate = 24000, quint16 bits = 16) {
    QByteArray b(16, '\0');
    qToLittleEndian(tag, b.data());
    qToLittleEndian(channels, b.data() + 2);
    qToLittleEndian(rate, b.data() + 4);
    qToLittleEndian(quint16(bits), b.data() + 14);
    return chunk("fmt ", b);
}

// The RIFF size covers the four bytes of "WAVE" as well as the chunks, hence the 4.
QByteArray wav(const QByteArray& chunks) { return "RIFF" + le32(quint32(chunks.size() + 4)) + "WAVE" + chunks; }

const QByteArray pcm("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c", 12);

// Turns the throw into a value so that accepted and rejected files share one table. The body is
// written only on success, and an exception of another type passes through and fails the test.
std::optional<Kind> problemOf(const QByteArray& data, QByteArray* body = nullptr) {
    try {
        const QByteArray got = CreditNativeCheck::pcmData(data);
        if (body) *body = got;
        return std::nullopt;
    } catch (const Problem& p) {
        return p.kind;
    }
}

TEST(CreditNativeInputs, SpeechFilesGiveTheirPcmOnlyInTheRecordingFormat) {
    struct Case {
        const char* name;
        QByteArray data;
        bool accepted;
    };
    // A data chunk counts only after a format chunk: "zz" comes too early and is ignored in favour
    // of the later pcm. A second, invalid format spoils a file that began well. The truncated case
    // announces 400 bytes where only 12 follow.
    const Case cases[] = {
        {"plain", wav(fmt() + chunk("data", pcm)), true},
        {"high bytes of tag and channels ignored", wav(fmt(0x0101, 0x0101) + chunk("data", pcm)), true},
        {"44.1 kHz", wav(fmt(1, 1, 44100) + chunk("data", pcm)), false},
        {"8-bit", wav(fmt(1, 1, 24000, 8) + chunk("data", pcm)), false},
        {"stereo", wav(fmt(1, 2) + chunk("data", pcm)), false},
        {"odd chunk padded", wav(fmt() + chunk("LIST", "abc") + chunk("data", pcm)), true},
        {"data before fmt only", wav(chunk("data", pcm) + fmt()), false},
        {"data before and after fmt", wav(chunk("data", "zz") + fmt() + chunk("data", pcm)), true},
        {"valid then invalid fmt", wav(fmt() + fmt(3) + chunk("data", pcm)), false},
        {"chunk past the end", wav(fmt()) + "data" + le32(400) + pcm, false},
        {"not RIFF", "RIFX" + wav(fmt() + chunk("data", pcm)).mid(4), false},
        {"44 bytes", QByteArray("RIFF") + QByteArray(40, '\0'), false},
    };
    for (const Case& c : cases) {
        QByteArray body;
        const auto problem = problemOf(c.data, &body);
        EXPECT_EQ(!problem, c.accepted) << c.name;
        if (problem) EXPECT_EQ(*problem, Kind::invalidTest) << c.name;
        if (!problem) EXPECT_EQ(body, pcm) << c.name;
    }
}

// The tap is given to HoldKey directly and is not installed in Platform, which is what keeps this
// controller private. The order of members matters: key is declared after the tap and the key set,
// so it is destroyed before the things it refers to.
struct PrivateKey {
    MemoryEventTap tap;
    MemoryKeys synthetic;
    PointKeySet keys;
    std::unique_ptr<HoldKey> key;
    int begins = 0;

    explicit PrivateKey(PointKeySet chosen) : keys(std::move(chosen)) {
        Platform::use(&synthetic);
        TriggerSettings s;
        s.pointKeys = [this] { return keys; };
        key = std::make_unique<HoldKey>(s, tap);
        key->onBegin = [this] { ++begins; };
    }
    ~PrivateKey() { Platform::drop<Keys>(); }
};

TEST(CreditNativeInputs, APressArmsAPrivateControllerOrGivesUpAfterItsWait) {
    PrivateKey alt(PointKeySet{PointKey::leftOption});
    QCoro::waitFor(CreditNativeCheck::press(*alt.key));
    EXPECT_EQ(alt.key->current(), PointKey::leftOption);
    EXPECT_EQ(alt.begins, 1);
    CreditNativeCheck::release(*alt.key);
    EXPECT_FALSE(alt.key->current());
    EXPECT_TRUE(alt.tap.grabs().isEmpty()) << "a private controller grabs nothing";

    // The check waits a second; a shorter wait here shows the same giving up.
    PrivateKey fnOnly(PointKeySet{PointKey::fn});
    QElapsedTimer t;
    t.start();
    QCoro::waitFor(CreditNativeCheck::press(*fnOnly.key, std::chrono::milliseconds(200)));
    EXPECT_FALSE(fnOnly.key->current());
    // The 10 ms of slack allow for a timer that ends slightly early; Qt's coarse timers may be off
    // by 5 percent, which is 10 ms here.
    EXPECT_GE(t.elapsed(), 190);
}

TEST(CreditNativeInputs, FigureAndTextTravelTogetherOnAPrivateClipboard) {
    EXPECT_TRUE(CreditNativeCheck::verifySyntheticPair(QStringLiteral("图1\n把①改蓝"), QStringLiteral("zh-Hans")));
    EXPECT_TRUE(CreditNativeCheck::verifySyntheticPair(QStringLiteral("Image 1\nMake ① blue"), std::nullopt));
    try {
        CreditNativeCheck::verifySyntheticPair(QString(), QStringLiteral("en"));
        // A plain return must fail the test too, because an empty text has to be reported by a
        // throw and not by a false result.
        ADD_FAILURE() << "an empty text paired";
    } catch (const Problem& p) {
        EXPECT_EQ(p.kind, Kind::failedResult);
    }
}

}  // namespace
