/*
 * Fills a ShotStore from the screenshot folder, builds the panel on it without showing it and
 * paints it into an image. Scan, thumbnails, picks and layout come before painting, since the
 * picture is taken once.
 */
#include "checks/PanelSnapshot.h"

#include "app/RenderOutput.h"
#include "base/Offscreen.h"
#include "base/Palette.h"
#include "base/PngBytes.h"
#include "shots/ShotGrid.h"
#include "shots/ShotPanelView.h"
#include "shots/ShotStore.h"

#include <QImage>
#include <QPainter>

namespace PanelSnapshot {
int run(const QString& output) {
    Offscreen::active = true;
    // No ledger: a render never writes the user's data folder.
    ShotStore store(ShotStore::folder(), nullptr);
    store.scan();
    store.loadThumbsNow();
    bool ok = false;
    const int pick = qEnvironmentVariable("DOVR_PICK").toInt(&ok);
    store.previewPick(ok ? qMax(0, pick) : 0);

    ShotPanelView view(store, ShotPanelView::Actions{}, 600, false);
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.adjustSize();
    view.resize(view.sizeHint());
    view.grid()->layOut();
    QImage image(view.size() * 2, QImage::Format_ARGB32_Premultiplied);
    // The image has twice the view's pixels, so this ratio keeps painting in the view's own units.
    image.setDevicePixelRatio(2);
    image.fill(Palette::sheet());
    // DrawChildren alone leaves out the window background, so the sheet colour filled in above
    // stays.
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return RenderOutput::finish(output, pngBytes(image).value_or(QByteArray()));
}
}
