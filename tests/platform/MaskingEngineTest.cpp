#include "platform/TextRecognizer.h"
#include "platform/WordJudge.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {
// A few lines of code in a monospace font at `scale` times 13 px, the middle one on a highlight of its
// own and in its own ink, between lines in the editor's usual ink.
QImage code(int scale, QColor ground, QColor usual, QColor highlight, QColor ink, const QString& text) {
    const int px = 13 * scale, pitch = 20 * scale;
    QImage image(900 * scale, 6 * pitch, QImage::Format_RGB32);
    image.fill(ground);
    QPainter p(&image);
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(px);
    p.setFont(font);
    const QStringList lines = {QStringLiteral("def rotate(keys, every=3600):"), QStringLiteral("    schedule(keys, every)"), text,
                               QStringLiteral("    return keys  # done"), QStringLiteral("print(rotate(load()))")};
    for (int i = 0; i < lines.size(); ++i) {
        const QRect row(0, pitch / 2 + i * pitch, image.width(), pitch);
        if (i == 2) p.fillRect(row, highlight);
        p.setPen(i == 2 ? ink : usual);
        p.drawText(row.adjusted(8 * scale, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
    }
    return image;
}

// `image` as a terminal that imitates a glass tube draws it: of every `period` rows, only the first
// `inked` keep their ink and the rest show the ground.
QImage scanLines(QImage image, int period, int inked) {
    const QRgb ground = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        if (y % period >= inked)
            for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, ground);
    return image;
}

// The largest share of `wanted` one line read from `image` holds in order: a line left unread holds
// none of it, one read with a letter or two confused most of it.
double readShare(const QImage& image, const QString& wanted) {
    const auto lines = TextRecognizer::boxedLines(image, WordJudge());
    double best = 0;
    for (const auto& line : lines.value()) {
        const QString text = QString(line.text).remove(' ');
        // Longest common subsequence, one row at a time.
        std::vector<int> row(wanted.size() + 1, 0);
        for (QChar c : text) {
            int diagonal = 0;
            for (qsizetype j = 1; j <= wanted.size(); ++j) {
                const int up = row[j];
                row[j] = c == wanted[j - 1] ? diagonal + 1 : std::max(row[j], row[j - 1]);
                diagonal = up;
            }
        }
        best = std::max(best, double(row.back()) / wanted.size());
    }
    return best;
}
}  // namespace

// Each line is read against its own ground: a highlight behind it, or ink much fainter than the lines
// around it, does not hide it. Twice the device scale reads the same.
TEST(MaskingEngine, ALineOnItsOwnHighlightOrInADimColourIsRead) {
    struct Case {
        const char* name;
        QColor ground, usual, highlight, ink;
        QString text, wanted;
    };
    const QList<Case> cases = {
        {"dim comment on dark", QColor(0x28, 0x2c, 0x34), QColor(0xab, 0xb2, 0xbf), QColor(0x28, 0x2c, 0x34), QColor(0x5c, 0x63, 0x70),
         QStringLiteral("    # old: ghp_Zq81VmtT4kWcx0PaLr7bNe2Yu5Hs9Df3"), QStringLiteral("Zq81VmtT4kWcx0PaLr7bNe2Yu5Hs9Df3")},
        {"phone on a green diff line", Qt::white, QColor(0x24, 0x29, 0x2e), QColor(0xe6, 0xff, 0xed), QColor(0x24, 0x29, 0x2e),
         QStringLiteral("+   phone = \"+44 20 7946 0958\""), QStringLiteral("+442079460958")},
        {"removed line on dark red", QColor(0x0d, 0x11, 0x17), QColor(0xc9, 0xd1, 0xd9), QColor(0x4b, 0x10, 0x1c), QColor(0xff, 0xdc, 0xd7),
         QStringLiteral("-   token = \"glpat-Vx7Kq2mWn9Rt4Lp8Zs3B\""), QStringLiteral("glpat-Vx7Kq2mWn9Rt4Lp8Zs3B")},
        {"string on dark", QColor(0x1e, 0x1e, 0x1e), QColor(0xd4, 0xd4, 0xd4), QColor(0x1e, 0x1e, 0x1e), QColor(0xce, 0x91, 0x78),
         QStringLiteral("    mail = \"ada.lovelace@example.org\""), QStringLiteral("ada.lovelace@example.org")},
    };
    for (const Case& c : cases)
        for (int scale : {1, 2}) {
            EXPECT_GE(readShare(code(scale, c.ground, c.usual, c.highlight, c.ink, c.text), c.wanted), 0.8)
                << c.name << " at scale " << scale;
        }
}

// Letters drawn as scan lines with ground between them are read once the gaps are closed, light on dark
// and dark on light.
TEST(MaskingEngine, LettersDrawnAsScanLinesAreRead) {
    const QString line = QStringLiteral("    TOKEN=2kHO9AVNF7Mj05PQd7qHX5SWvCe");
    const QString wanted = QStringLiteral("TOKEN=2kHO9AVNF7Mj05PQd7qHX5SWvCe");
    const QImage dark = code(2, QColor(0x1e, 0x1e, 0x1e), QColor(0xd4, 0xd4, 0xd4), QColor(0x1e, 0x1e, 0x1e), QColor(0xd4, 0xd4, 0xd4), line);
    const QImage light = code(2, Qt::white, QColor(0x30, 0x30, 0x30), Qt::white, QColor(0x20, 0x60, 0x20), line);
    EXPECT_GE(readShare(scanLines(dark, 2, 1), wanted), 0.8);
    EXPECT_GE(readShare(scanLines(light, 3, 2), wanted), 0.8);
}
