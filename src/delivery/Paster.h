#pragma once
#include "delivery/Terminals.h"

struct PasteTarget;
#include "platform/Pasteboard.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

// Puts a capture's image and text where the user is typing: writes the clipboard as one item and
// presses our own Ctrl+V (a terminal's own paste key there, and a file path instead of the image).
// When pasting is not safe, image and text stay on the clipboard as one item and are remembered as
// a bundle that the user's own Ctrl+V re-pastes within 30 minutes while the clipboard is unchanged.
// Main thread only.
namespace Paster {
struct Bundle {
    QByteArray image;  // PNG
    QString text;
    qint64 change = 0;  // the clipboard's change count right after our write
    QDateTime at;
};

std::optional<Bundle>& bundle();
void clearBundle();
// Told whenever a bundle starts or stops being held (the paste tap grabs Ctrl+V only then).
void setBundleObserver(std::function<void(bool held)> observer);

// Our paste keystroke.
void pressPaste(PasteKey key = PasteKey::controlV);
// One item with the PNG and/or the text; the bundle is left alone.
void put(const std::optional<QByteArray>& image, const std::optional<QString>& text, Pasteboard& on);
// Text for this paste key: Shift+Insert pastes the primary selection, so it gets the text too.
void putText(const QString& text, PasteKey key, Pasteboard& on);
// The clipboard fallback and copy-both: one item, and a bundle when both image and text are given.
void hold(const std::optional<QByteArray>& image, const QString& text, Pasteboard& on);
// Into the target as read now on the calling thread, or as read just before by `PasteTarget::look()`.
void pasteImage(const QByteArray& png);
void pasteImage(const QByteArray& png, const PasteTarget& at);
void pasteText(const QString& text, const std::optional<QByteArray>& after);
void pasteText(const QString& text, const std::optional<QByteArray>& after, const PasteTarget& at);
// What became of a paste's keystroke at its target, told by what the target asked of our clipboard
// item since. Taken: it was given the data and has asked nothing more for 0.1 s (a browser asks for
// the formats and the data several times over), or looked at the formats and left them 0.3 s ago,
// or is still asking after 1.5 s. Unanswered: it asked nothing at all in 1.5 s, so a busy or stopped
// target may still take the keystroke later and paste whatever the clipboard holds then. Until the
// fate is known the main thread, which serves the clipboard, must stay free: every step that follows
// a paste waits for it.
enum class KeyFate { waiting, taken, unanswered };
inline constexpr qint64 kQuietMs = 100;
inline constexpr qint64 kDeclinedMs = 300;
inline constexpr qint64 kFetchLimitMs = 1500;
KeyFate fate(const PasteAsked& asked, qint64 keyAtMs, qint64 nowMs);
// Of our last paste while the clipboard still holds its item; taken when none is waiting (nothing
// pasted, the clipboard changed since, or a paste key whose fetch we cannot see).
KeyFate fate();
struct Handed {
    KeyFate fate = KeyFate::taken;
    std::optional<qint64> takenMs;  // from the keystroke until the target was given the data
};
// Finishes once the fate of our last paste is known, checking every 10 ms.
QCoro::Task<Handed> untilHandedOver();
// The next paste goes out once the last keystroke was taken, and text no sooner than 0.2 s after an
// image: replacing the clipboard earlier leaves a busy target with the formats of an image it can no
// longer get, or with our text for both keystrokes. After an unanswered keystroke none may follow.
inline constexpr qint64 kTextAfterImageMs = 200;
KeyFate followFate(const PasteAsked& asked, qint64 keyAtMs, bool image, qint64 nowMs);
// Finishes, checking every 20 ms, with true once the next paste may go, false when our last
// keystroke went unanswered.
QCoro::Task<bool> untilMayFollow();
// The re-paste: the image at once, the text once it may follow unless the destination moved meanwhile
// or the image's keystroke went unanswered (then both stay on the clipboard).
void pasteBoth(const std::optional<QByteArray>& image, const std::optional<QString>& text);
// The user's Ctrl+V while a bundle is held: true when the bundle is still good and is re-pasted.
// `run` decides when the re-paste starts (the tap waits until the user lets go of V).
bool takeOver(const std::function<void(std::function<void()>)>& run = {});
// A screenshot for a terminal: its path is pasted, then the image is put back on the clipboard.
void pastePath(const QByteArray& bytes, const QString& ext);

// PNG bytes as they are; anything else that decodes as an image, re-encoded; else empty.
QByteArray asPng(const QByteArray& bytes);
}
