/*
 * Builds the check's artificial inputs: PCM cut out of a WAV file, a press of a private trigger
 * key, and a figure with its text on a clipboard held in memory. The key helpers turn a press into
 * flag-change events handed straight to a HoldKey, whose callbacks are counted by IsolatedKey.
 * isolateKeystrokes has to run before the first press, because it swaps the process-wide key
 * output.
 */
#include "checks/CreditNativeInputs.h"

#include "base/Lang.h"
#include "capture/HoldKey.h"
#include "capture/PointImage.h"
#include "delivery/Paster.h"
#include "platform/InputEvent.h"
#include "platform/Platform.h"
#include "platform/memory/MemoryKeys.h"
#include "platform/memory/MemoryPasteboard.h"

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <qcoro/qcorotimer.h>

#include <chrono>

namespace CreditNativeCheck {
namespace {

using namespace std::chrono_literals;

// The unsigned little-endian 32-bit number at `at`; callers check the bounds.
quint32 word(const QByteArray& data, qsizetype at) {
    // Through uchar no byte is sign-extended: C0 5D 00 00 gives 24000.
    const auto* b = reinterpret_cast<const uchar*>(data.constData() + at);
    return quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24;
}

// Offsets into the "fmt " body: 0 is the format tag (1 for PCM), 2 the channels, 4 the sample
// rate, 14 the bits per sample. The caller has ensured at least 16 bytes.
bool acceptedFormat(const QByteArray& data, qsizetype body) {
    // Only the low byte of each 16-bit field is compared.
    return uchar(data[body]) == 1 && uchar(data[body + 2]) == 1 && word(data, body + 4) == 24000 && uchar(data[body + 14]) == 16;
}

// The same key code serves both directions: the option flag means pressed, 0 means released.
InputEvent optionEvent(uint64_t flags) {
    InputEvent e;
    e.kind = InputEvent::Kind::flagsChanged;
    e.code = KeyCodes::leftOption;
    e.flags = flags;
    e.time = uptime();
    return e;
}

QImage syntheticScreen() {
    QImage screen(800, 600, QImage::Format_ARGB32_Premultiplied);
    if (!screen.isNull()) screen.fill(QColor::fromRgbF(0.9f, 0.9f, 0.9f));
    return screen;
}

QList<Mark> syntheticMarks() {
    QList<Mark> marks;
    for (int n = 1; n <= 3; ++n) {
        Mark m;
        m.number = n;
        // Boxes at x 100, 200 and 300, each 80 wide, neither overlap nor leave the 800 by 600
        // screen.
        m.rect = QRectF(100 * n, 100, 80, 60);
        m.at = n;
        marks << m;
    }
    return marks;
}

}  // namespace

double uptime() {
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.nsecsElapsed() / 1e9;
}

// The callbacks capture this, so the object must stay at its address while the key can call them.
IsolatedKey::IsolatedKey() : key(TriggerSettings::live(), tap) {
    key.onBegin = [this] { ++began; };
    key.onEnd = [this] { ++ended; };
    key.onCancel = [this] { ++cancelled; };
}

void isolateKeystrokes() {
    // Static, so the pointer handed to Platform stays valid until the process ends.
    static MemoryKeys recorder;
    Platform::use(static_cast<Keys*>(&recorder));
}

QByteArray pcmData(const QByteArray& wav) {
    if (wav.size() <= 44 || !wav.startsWith("RIFF")) throw Problem(Problem::Kind::invalidTest);
    bool format = false;
    qsizetype at = 12;
    while (at < wav.size()) {
        if (wav.size() - at < 8) break;
        const QByteArray id = wav.mid(at, 4);
        const quint32 size = word(wav, at + 4);
        const qsizetype body = at + 8;
        // A chunk that claims more than the bytes left ends the search, and the file is refused.
        if (qsizetype(size) > wav.size() - body) break;
        if (id == "fmt " && size >= 16) format = acceptedFormat(wav, body);
        // "data" counts only after an accepted "fmt ", so a file with the two in reverse order is
        // refused.
        if (id == "data" && format) return wav.mid(body, qsizetype(size));
        // RIFF pads odd chunks to an even length: a 5-byte body moves on by 8 + 5 + 1 bytes.
        at = body + qsizetype(size) + (size % 2);
    }
    throw Problem(Problem::Kind::invalidTest);
}

QCoro::Task<void> press(HoldKey& key, std::chrono::milliseconds giveUp) {
    key.handleInput(optionEvent(ModifierFlag::option));
    // The key is polled each 20 ms until this moment; running out of time is not reported here.
    const double until = uptime() + double(giveUp.count()) / 1000;
    while (!key.current() && uptime() < until) co_await QCoro::sleepFor(20ms);
}

void release(HoldKey& key) { key.handleInput(optionEvent(0)); }

bool verifySyntheticPair(const QString& text, const std::optional<QString>& outputLanguage) {
    const QImage screen = syntheticScreen();
    if (screen.isNull()) throw Problem(Problem::Kind::invalidTest);
    Lang lang = Lang::fromRaw(outputLanguage.value_or(QStringLiteral("en"))).value_or(Lang::en);
    // The system setting would make the figure depend on the machine, so it is replaced by
    // English.
    if (lang == Lang::system) lang = Lang::en;
    PointImage::Options options;
    options.figure = 1;
    options.maxEdge = 2000;
    options.language = lang.rawValue();
    const std::optional<QByteArray> png = PointImage::make(screen, QSizeF(800, 600), syntheticMarks(), options);
    if (!png) throw Problem(Problem::Kind::invalidTest);
    // A private clipboard of our own: the desktop's is never touched.
    MemoryPasteboard board;
    Paster::hold(png, text, board);
    const PasteItem back = board.read();
    // An empty text fails even if it came back unchanged, since it would prove no pairing.
    if (back.png != png || back.text != std::optional<QString>(text) || text.isEmpty()) throw Problem(Problem::Kind::failedResult);
    return true;
}

}  // namespace CreditNativeCheck
