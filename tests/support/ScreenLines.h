#pragma once
#include "platform/tesseract/InkOnWhite.h"
#include "platform/tesseract/LineFinder.h"

#include <QImage>
#include <QList>
#include <QString>

// Lines of ink of the screens under tests/shots/screens, as the reader's line finder sees them.
namespace ScreenLines {
// The line of `file` across row `y` (and column `x`, when given), or an empty line.
inline LineFinder::Line lineOf(const QString& file, int y, int x = -1) {
    const QImage image(QStringLiteral(VORNTIDE_SOURCE_DIR "/tests/shots/screens/") + file);
    for (const LineFinder::Line& line : LineFinder::lines(InkOnWhite::of(image.convertToFormat(QImage::Format_Grayscale8))))
        if (line.box.top() <= y && line.box.bottom() >= y && (x < 0 || (line.box.left() <= x && line.box.right() >= x))) return line;
    return {};
}

// Every word of `line`, as if no reading covered any.
inline QList<int> all(const LineFinder::Line& line) {
    QList<int> out;
    for (int i = 0; i < line.words.size(); ++i) out.append(i);
    return out;
}
}
