#pragma once
#include <QByteArray>

#include <optional>

// The before/after picture: the capture's figure and the same area now, side by side at the before
// picture's height, under the captions "改前 · Before" and "改后 · After".
namespace SideBySide {
inline constexpr int gap = 24;
inline constexpr int captionHeight = 56;
inline constexpr int captionInset = 24;

// PNG bytes; nothing when either picture does not decode or the result cannot be encoded.
std::optional<QByteArray> make(const QByteArray& before, const QByteArray& after);
}
