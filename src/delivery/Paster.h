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
// The target has the data of our last paste when it was given it and has asked nothing more for
// 0.1 s (a browser asks for the formats and the data several times over), or looked at the formats
// and left them 0.3 s ago, or 1.5 s went by, or the clipboard changed since. Until then the main
// thread, which serves the clipboard, must stay free: every step that follows a paste waits for this.
inline constexpr qint64 kQuietMs = 100;
inline constexpr qint64 kDeclinedMs = 300;
inline constexpr qint64 kFetchLimitMs = 1500;
bool handedOver(const PasteAsked& asked, qint64 keyAtMs, qint64 nowMs);
bool handedOver();
// Finishes once handedOver(), checking every 10 ms, with the time from the keystroke until the
// target was given the data; none when it was not (declined, timed out, or replaced).
QCoro::Task<std::optional<qint64>> untilHandedOver();
// The text follows an image no sooner than 0.2 s, and not before the target had the image: replacing
// the clipboard earlier leaves a busy target with the formats list of an image it can no longer get.
inline constexpr qint64 kTextAfterImageMs = 200;
bool textMayFollow(const PasteAsked& asked, qint64 imageAtMs, qint64 nowMs);
// For the image we pasted last, on the general clipboard; true when none is waiting.
bool textMayFollow();
// Finishes once the text may follow, checking every 20 ms.
QCoro::Task<> untilTextMayFollow();
// The re-paste: the image at once, the text once it may follow unless the destination moved meanwhile.
void pasteBoth(const std::optional<QByteArray>& image, const std::optional<QString>& text);
// The user's Ctrl+V while a bundle is held: true when the bundle is still good and is re-pasted.
// `run` decides when the re-paste starts (the tap waits until the user lets go of V).
bool takeOver(const std::function<void(std::function<void()>)>& run = {});
// A screenshot for a terminal: its path is pasted, then the image is put back on the clipboard.
void pastePath(const QByteArray& bytes, const QString& ext);

// PNG bytes as they are; anything else that decodes as an image, re-encoded; else empty.
QByteArray asPng(const QByteArray& bytes);
}
