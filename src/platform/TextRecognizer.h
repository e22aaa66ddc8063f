#pragma once
#include <QImage>
#include <QStringList>

#include <optional>

// Text recognition in English and Simplified Chinese.
namespace TextRecognizer {

// The lines of text in the image, in reading order, trimmed, empty ones left out (an empty list
// when there is no text); nothing when recognition is not available or fails. Blocks the caller
// while one of the recognition threads (one engine each) does the work; callable from any thread.
std::optional<QStringList> lines(const QImage& image);

// Loads the engines ahead of their first use, off the calling thread.
void warm();

}
