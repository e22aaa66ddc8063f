/*
 * Renders the marketing pictures to PNG files without showing a window. Each entry point first
 * switches the system font, then builds its view and passes a paint callback to write, which sizes
 * a MockWidget and hands its PNG to RenderOutput. The font switch comes first so that it is in
 * force when a view measures or draws text.
 */
#include "mockups/BoardDemo.h"

#include "app/RenderOutput.h"
#include "base/BrandFonts.h"
#include "base/Typo.h"
#include "mockups/BoardPoint.h"
#include "mockups/BoardView.h"
#include "mockups/Brand.h"
#include "mockups/IconArt.h"
#include "mockups/IconSheet.h"
#include "mockups/MockWidget.h"

#include <QDir>
#include <QFileInfo>

namespace BoardDemo {
namespace {

// The design's system font is the shipped Geist in every render, never the desktop's.
void headless() { Typo::useBrandSystemFont(true); }

// The callback may capture the caller's locals by reference, because the widget that uses it is
// gone when this returns.
int write(const QString& path, QSizeF size, double scale, const MockPaint::Draw& draw) {
    MockWidget widget(size, draw);
    return RenderOutput::finish(path, widget.png(scale));
}

}  // namespace

int run(const QString& output, const QString& look) {
    headless();
    // Display faces the application does not ship may be dropped here (lower-case "ttf" only).
    BrandFonts::registerFolder(QDir::current().filePath(QStringLiteral("out/fonts")));
    const BoardView view{Brands::forLook(look)};
    return write(output, view.size(), 2, [&](QPainter& p) { view.paint(p); });
}

int hero(const QString& output) {
    headless();
    const BoardPoint view{Brands::ink(), 2, std::nullopt, false};
    return write(output, BoardPoint::size, 2, [&](QPainter& p) { view.paint(p); });
}

int icons(const QString& output) {
    headless();
    // Results are combined with OR, so one failed file leaves the final status non-zero while the
    // others are still attempted.
    int status = 0;
    const IconSheet sheet;
    status |= write(output, sheet.size(), 2, [&](QPainter& p) { sheet.paint(p); });
    // The icons go beside the sheet: an output of "a/sheet.png" puts them in "a".
    const QDir folder = QFileInfo(output).dir();
    for (IconConcept c : IconConcepts::all) {
        const IconArt art{c};
        const QString file = folder.filePath(QStringLiteral("icon_%1.png").arg(IconConcepts::raw(c)));
        status |= write(file, IconArt::size, 1, [&](QPainter& p) { art.paint(p); });
    }
    return status;
}

}
