/*
 * Writes an image and text to the clipboard, presses the paste key, then follows what the target
 * asks of that clipboard item before going on. The shared state is a record of the last keystroke
 * and an optional bundle; both carry the clipboard's change count, so a later copy makes them
 * stale. pasteBoth runs the whole path: image, polled wait, then text, or hold() when the text may
 * not follow. pasteImage and pasteText keep one order: target, clipboard write, undo note,
 * keystroke, record.
 */
#include "delivery/Paster.h"

#include "base/L.h"
#include "base/PngBytes.h"
#include "delivery/DeliveryHooks.h"
#include "delivery/FocusTarget.h"
#include "delivery/PasteDestination.h"
#include "delivery/PasteTarget.h"
#include "delivery/SyntheticKeys.h"
#include "delivery/Terminals.h"
#include "delivery/UndoGroup.h"
#include "platform/MainThread.h"

#include <QCoreApplication>
#include <QImage>
#include <QTimer>

#include <qcoro/qcorotimer.h>

namespace {
std::function<void(bool)>& observer() {
    static std::function<void(bool)> o = [](bool) {};
    return o;
}

// The observer hears only a change between held and not held, so swapping one bundle for another
// is silent. It is called after the new value is in place.
void setBundle(std::optional<Paster::Bundle> next) {
    auto& b = Paster::bundle();
    const bool before = b.has_value();
    b = std::move(next);
    if (before != b.has_value()) observer()(b.has_value());
}

// Tied to the application object, so a pending call is dropped once that object is gone.
void later(int ms, std::function<void()> f) { QTimer::singleShot(ms, QCoreApplication::instance(), std::move(f)); }

// What we last pasted: which clipboard item it is, when its keystroke went out, and whether it
// was an image.
struct LastPaste {
    qint64 change = 0;
    qint64 atMs = 0;
    bool image = false;
};
std::optional<LastPaste>& lastPaste() {
    static std::optional<LastPaste> p;
    return p;
}

// The paste still waiting for its target on the general clipboard, if any.
const LastPaste* waiting() {
    const auto& last = lastPaste();
    // The pointer leads into the static record and is good only until that is reset or replaced. A
    // different change count gives null, because the target's questions would then concern another
    // item.
    return last && Pasteboard::general().changeCount() == last->change ? &*last : nullptr;
}

// Shift+Insert pastes the primary selection, whose fetch we do not see: nothing to wait for then.
void pasted(Pasteboard& board, PasteKey key, bool image) {
    // Must run after the write, since the change count noted has to be that of our own item. The
    // time noted is the zero point for the limits in fate().
    if (key == PasteKey::shiftInsert) lastPaste().reset();
    else lastPaste() = LastPaste{board.changeCount(), Pasteboard::nowMs(), image};
}
}

namespace Paster {

std::optional<Bundle>& bundle() {
    static std::optional<Bundle> b;
    return b;
}

void clearBundle() { setBundle(std::nullopt); }

// An empty function becomes one that does nothing, so setBundle can call the observer without a
// test.
void setBundleObserver(std::function<void(bool)> o) { observer() = o ? std::move(o) : [](bool) {}; }

QByteArray asPng(const QByteArray& bytes) {
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.startsWith(signature)) return bytes;
    // Bytes that do not decode end as an empty array, which put() treats as no image.
    const QImage image = QImage::fromData(bytes);
    return pngBytes(image).value_or(QByteArray());
}

void pressPaste(PasteKey key) {
    FocusTarget::pasteSent();
    switch (key) {
    case PasteKey::controlV: SyntheticKeys::send(SyntheticKeys::keyV, ModifierFlag::control); break;
    case PasteKey::controlShiftV:
        SyntheticKeys::send(SyntheticKeys::keyV, ModifierFlag::control | ModifierFlag::shift);
        break;
    case PasteKey::shiftInsert: SyntheticKeys::send(SyntheticKeys::keyInsert, ModifierFlag::shift); break;
    }
}

void put(const std::optional<QByteArray>& image, const std::optional<QString>& text, Pasteboard& on) {
    PasteItem item;
    if (image) {
        const QByteArray png = asPng(*image);
        // An image that cannot be turned into PNG leaves this unset, so any text is still written
        // on its own.
        if (!png.isEmpty()) item.png = png;
    }
    item.text = text;
    on.write(item);
}

void putText(const QString& text, PasteKey key, Pasteboard& on) {
    put(std::nullopt, text, on);
    if (key == PasteKey::shiftInsert) on.writeSelection(text);
}

namespace {
// The image we pasted last is still on the clipboard and its keystroke went unanswered: the target
// may yet take that keystroke, and it may only fetch what was on the clipboard when it was sent.
bool imageStillAwaited(const std::optional<QByteArray>& image, Pasteboard& on) {
    // The tests run from cheap to costly: the byte comparison reads the clipboard and may
    // re-encode the image, so it comes last. It compares the PNG form because that is what put()
    // stored.
    const LastPaste* last = waiting();
    return image && last && last->image && &on == &Pasteboard::general() && fate() == KeyFate::unanswered &&
           on.read().png == asPng(*image);
}
}  // namespace

void hold(const std::optional<QByteArray>& image, const QString& text, Pasteboard& on) {
    assertMainThread();
    // Added to that image's item rather than written anew, so that the late keystroke pastes both.
    const bool amended = !text.isEmpty() && imageStillAwaited(image, on) && on.amend(text);
    // After an amend, the item's target and image stay as they are. The bundle below reads the
    // change count after either branch, so it matches whichever one ran.
    if (!amended) {
        on.setTarget(std::nullopt);  // for whichever program the user pastes into
        put(image, text.isEmpty() ? std::nullopt : std::optional(text), on);
    }
    if (image && !text.isEmpty())
        setBundle(Bundle{asPng(*image), text, on.changeCount(), DeliveryHooks::shared().now()});
    else
        setBundle(std::nullopt);
}

void pasteImage(const QByteArray& png) { pasteImage(png, PasteTarget::read()); }

void pasteImage(const QByteArray& png, const PasteTarget& at) {
    assertMainThread();
    // Dropped first, because an earlier bundle belongs to the clipboard item about to be replaced.
    setBundle(std::nullopt);
    Pasteboard& board = Pasteboard::general();
    board.setTarget(at.window());
    // Without a path, either for a plain Ctrl+V target or because the file could not be written,
    // the image itself goes on the clipboard. The blank added to a path separates it from whatever
    // follows at the prompt.
    std::optional<QString> path = at.key != PasteKey::controlV ? Terminals::path(png, "png") : std::nullopt;
    if (path)
        putText(*path + " ", at.key, board);
    else
        put(png, std::nullopt, board);
    // Noted before the keystroke: once the target is busy fetching our clipboard, asking it about
    // its focus would stall both sides until the accessibility time-out.
    UndoGroup::pasted(true, at);
    pressPaste(at.key);
    // A pasted path counts as text, so followFate does not hold the next paste back for the 0.2 s
    // an image needs.
    pasted(board, at.key, !path);
}

// With the key at 0 and the data given, a last question at 80 means taken from 180 on. If the
// formats were read at 40 and nothing was asked after that, the answer is waiting until 340. With
// no question at all it turns unanswered at 1500.
KeyFate fate(const PasteAsked& asked, qint64 keyAtMs, qint64 nowMs) {
    const qint64 since = nowMs - keyAtMs;
    const bool given = asked.image || asked.takenAtMs >= 0;
    if (!given && asked.formatsAtMs < 0) return since >= kFetchLimitMs ? KeyFate::unanswered : KeyFate::waiting;
    if (since >= kFetchLimitMs) return KeyFate::taken;
    // With no last question noted, quiet takes the full limit, so the quiet tests below pass.
    const qint64 quiet = asked.lastAtMs >= 0 ? nowMs - asked.lastAtMs : kFetchLimitMs;
    const bool done = given ? quiet >= kQuietMs : nowMs - asked.formatsAtMs >= kDeclinedMs && quiet >= kQuietMs;
    return done ? KeyFate::taken : KeyFate::waiting;
}

KeyFate fate() {
    const LastPaste* last = waiting();
    return last ? fate(Pasteboard::general().asked(), last->atMs, Pasteboard::nowMs()) : KeyFate::taken;
}

QCoro::Task<Handed> untilHandedOver() {
    // A copy, since another paste may replace the static record during the sleeps. If the item has
    // changed by the end, the default result without a time is returned rather than figures about
    // a different paste.
    const auto last = lastPaste();
    KeyFate now = fate();
    while (now == KeyFate::waiting) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(10));
        now = fate();
    }
    const LastPaste* still = waiting();
    if (!last || !still || still->change != last->change) co_return Handed{};
    const qint64 taken = Pasteboard::general().asked().takenAtMs;
    co_return Handed{now, taken >= 0 ? std::optional(taken - last->atMs) : std::nullopt};
}

KeyFate followFate(const PasteAsked& asked, qint64 keyAtMs, bool image, qint64 nowMs) {
    const KeyFate f = fate(asked, keyAtMs, nowMs);
    // An image taken after 120 ms still reports waiting until 200 ms have passed. Unanswered
    // passes through unchanged.
    return f == KeyFate::taken && image && nowMs - keyAtMs < kTextAfterImageMs ? KeyFate::waiting : f;
}

namespace {
KeyFate followFateNow() {
    const LastPaste* last = waiting();
    return last ? followFate(Pasteboard::general().asked(), last->atMs, last->image, Pasteboard::nowMs()) : KeyFate::taken;
}
}  // namespace

QCoro::Task<bool> untilMayFollow() {
    KeyFate now = followFateNow();
    while (now == KeyFate::waiting) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(20));
        now = followFateNow();
    }
    co_return now == KeyFate::taken;
}

void pasteText(const QString& text, const std::optional<QByteArray>& after) {
    pasteText(text, after, PasteTarget::read());
}

void pasteText(const QString& text, const std::optional<QByteArray>& after, const PasteTarget& at) {
    assertMainThread();
    Pasteboard& board = Pasteboard::general();
    board.setTarget(at.window());
    const QString written = at.key != PasteKey::controlV ? Terminals::flattened(text) : text;
    putText(written, at.key, board);
    // Text that follows an image joins the image's undo group; text alone starts a new one.
    UndoGroup::pasted(!after, at);
    pressPaste(at.key);
    pasted(board, at.key, false);
    if (!after) return;
    // Remembers the text as written, so a re-paste after a terminal paste carries the flattened
    // form. Without an image the function has already returned and any bundle is left alone.
    setBundle(Bundle{asPng(*after), written, board.changeCount(), DeliveryHooks::shared().now()});
}

void pasteBoth(const std::optional<QByteArray>& image, const std::optional<QString>& text) {
    assertMainThread();
    if (DeliveryHooks::shared().restarting()) return;
    // Once begun, the work must be ended on each way out: below when there is no text, otherwise
    // inside the paste lambda.
    const auto work = DeliveryHooks::shared().beginWork();
    if (!work) return;
    // Made before the image goes out and shared with the lambda, so the same object is asked for a
    // mismatch when the text is due.
    auto destination = std::make_shared<PasteDestination>();
    if (image) pasteImage(*image);
    if (!text || text->isEmpty()) {
        DeliveryHooks::shared().endWork(*work);
        return;
    }
    // Captures by value, because it runs after pasteBoth has returned and its arguments may be
    // gone.
    auto paste = [destination, image, text = *text, work = *work](bool mayFollow) {
        if (!mayFollow || destination->mismatch()) {
            hold(image, text, Pasteboard::general());
            DeliveryHooks::shared().toast(L("输入位置已变化，图文已复制。点回输入框按 Ctrl+V。"));
        } else {
            pasteText(text, image);
        }
        DeliveryHooks::shared().endWork(work);
    };
    // Polling starts 200 ms after the image. Text alone waits for no keystroke and goes on a later
    // turn of the event loop, but still passes the destination check.
    if (image)
        later(kTextAfterImageMs, [paste] { QCoro::connect(untilMayFollow(), QCoreApplication::instance(), paste); });
    else
        later(0, [paste] { paste(true); });
}

bool takeOver(const std::function<void(std::function<void()>)>& run) {
    assertMainThread();
    const auto& b = bundle();
    if (!b) return false;
    const qint64 age = b->at.msecsTo(DeliveryHooks::shared().now());
    // Good from age 0 up to, but not including, 1,800,000 ms, which is 30 minutes. A negative age,
    // as after the clock was set back, counts as expired.
    if (Pasteboard::general().changeCount() != b->change || age >= 1800 * 1000 || age < 0) {
        setBundle(std::nullopt);
        return false;
    }
    // The bundle stays: the re-paste replaces it (the image clears it, the text remembers a new one).
    auto repaste = [image = b->image, text = b->text] { pasteBoth(image, text); };
    // The lambda holds its own copies, since pasteImage clears the bundle that b refers to.
    if (run)
        run(repaste);
    else
        repaste();
    return true;
}

void pastePath(const QByteArray& bytes, const QString& ext) {
    assertMainThread();
    if (DeliveryHooks::shared().restarting()) return;
    const auto work = DeliveryHooks::shared().beginWork();
    if (!work) return;
    const auto path = Terminals::path(bytes, ext);
    if (!path) {
        DeliveryHooks::shared().endWork(*work);
        return;
    }
    Pasteboard& board = Pasteboard::general();
    const PasteKey key = Terminals::frontKey();
    putText(*path + " ", key, board);
    // Plain Ctrl+V here means the front window was not recognised as a terminal; the path is sent
    // with Ctrl+Shift+V instead.
    pressPaste(key == PasteKey::controlV ? PasteKey::controlShiftV : key);
    const qint64 change = board.changeCount();
    // The delayed step gets its own work id before the first one ends, so there is no gap between
    // them.
    if (const auto restore = DeliveryHooks::shared().beginWork()) {
        // Leave the image on the clipboard unless the user copied something meanwhile.
        later(200, [bytes, change, id = *restore] {
            Pasteboard& b = Pasteboard::general();
            if (b.changeCount() == change) put(bytes, std::nullopt, b);
            DeliveryHooks::shared().endWork(id);
        });
    }
    DeliveryHooks::shared().endWork(*work);
}
}
