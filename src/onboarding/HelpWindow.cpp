/*
 * Keeps a single help window for the process, built when first shown and brought up again on later
 * calls. Support mail goes out through the same class but needs no window.
 */
#include "onboarding/HelpWindow.h"

#include "base/L.h"
#include "base/Palette.h"
#include "onboarding/HelpView.h"
#include "ui/CloseKeys.h"
#include "ui/ScreenFit.h"

#include <QDesktopServices>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// The window's background follows the appearance at every paint.
class Sheet : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Palette::sheet()); }
};
}

HelpWindow& HelpWindow::shared() {
    static HelpWindow help;
    return help;
}

void HelpWindow::show() {
    // The guarded pointer is null before the first call and again if the window was ever
    // destroyed, so either case builds a fresh one.
    if (!window_) {
        auto* frame = new Sheet;
        frame->setAttribute(Qt::WA_DeleteOnClose, false);
        frame->setWindowTitle(L("帮助与反馈"));
        frame->setMinimumSize(440, 480);
        CloseKeys::install(frame);
        frame->resize(620, 700);
        auto* layout = new QVBoxLayout(frame);
        layout->setContentsMargins(0, 0, 0, 0);
        // The page reads the shared ports while it is built, so they must be filled before the
        // first show.
        layout->addWidget(new HelpView({}, frame));
        window_ = frame;
    }
    ScreenFit::bringUp(window_);
}

void HelpWindow::contactSupport() {
    const QUrl url = HelpView::mailUrl(HelpPorts::shared());
    if (url.isValid()) QDesktopServices::openUrl(url);
}
