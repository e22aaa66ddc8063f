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

// The engines must never start several OpenMP threads each; the OpenMP runtime reads its limit only
// at process start, so this restarts the process image once with OMP_THREAD_LIMIT=1 when it is not
// set. Call first thing in main(); it returns only when nothing had to change or exec failed.
void pinThreadLimit(char** argv);
}
