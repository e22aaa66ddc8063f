/*
 * Builds the account window on the first show() and reuses it afterwards. The AccountView inside
 * reports its content height, fit() turns that into a frame height through fittedHeight(), and the
 * window is then moved and resized within the screen. Heights passed to fittedHeight() include the
 * title bar, while the view gets the height without it.
 */
#include "account/AccountWindow.h"

#include "account/AccountView.h"
#include "base/Palette.h"
#include "platform/WebAuth.h"
#include "ui/CloseKeys.h"
#include "ui/ScreenFit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace {
constexpr int width = 520;
constexpr int tallest = 684;

// Closing the window ends a browser sign-in that is still waiting, as closing a sign-in sheet would.
class Frame : public QWidget {
protected:
    void closeEvent(QCloseEvent* event) override {
        WebAuth::cancel();
        QWidget::closeEvent(event);
    }
};
}  // namespace

AccountWindow& AccountWindow::shared() {
    static AccountWindow window;
    return window;
}

int AccountWindow::initialHeight(std::optional<int> available) {
    // Leaves 40 of the screen's height free: 700 available gives 660, 900 gives the cap of 684.
    return available ? std::min(*available - 40, tallest) : tallest;
}

std::optional<int> AccountWindow::fittedHeight(int contentHeight, int chrome, int currentHeight, int available) {
    // contentHeight leaves out the view's margins, 32 above and 32 below, hence the 64. Content
    // 700, chrome 28 and 1000 available give min(792, 960) = 792; with a current height of 712
    // that is 80 more, so 792 is returned.
    const int height = std::min(contentHeight + 64 + chrome, available - 40);
    // A smaller result ends here too, which is what keeps the window from shrinking.
    if (height - currentHeight <= 1) return std::nullopt;
    return height;
}

void AccountWindow::make() {
    QScreen* screen = QGuiApplication::primaryScreen();
    const int height = initialHeight(screen ? std::optional(screen->availableGeometry().height()) : std::nullopt);
    auto* frame = new Frame;
    // Closing only hides the window, so window_ stays valid for the next show().
    frame->setAttribute(Qt::WA_DeleteOnClose, false);
    frame->setWindowTitle(QStringLiteral("Vorn Tide"));
    frame->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    frame->setFixedWidth(width);
    CloseKeys::install(frame);
    QPalette sheet = frame->palette();
    sheet.setColor(QPalette::Window, Palette::sheet());
    sheet.setColor(QPalette::Base, Palette::sheet());
    sheet.setColor(QPalette::Highlight, Palette::accent());
    frame->setPalette(sheet);
    frame->setAutoFillBackground(true);
    frame->resize(width, height);
    auto* view = new AccountView(frame);
    view->setGeometry(0, 0, width, height);
    QObject::connect(view, &AccountView::contentHeightChanged, frame, [this](int h) { fit(h); });
    window_ = frame;
}

void AccountWindow::show() {
    if (!window_) make();
    ScreenFit::bringUp(window_);
    if (auto* view = window_->findChild<AccountView*>()) view->widget()->setFocus();
}

void AccountWindow::close() {
    if (window_) window_->close();
}

void AccountWindow::fit(int contentHeight) {
    if (!window_) return;
    QScreen* screen = window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect frame = window_->frameGeometry();
    const int chrome = frame.height() - window_->height();
    const QRect visible = screen->availableGeometry();
    const auto height = fittedHeight(contentHeight, chrome, frame.height(), visible.height());
    if (!height) return;
    // Grow downwards from the top edge; push up when the bottom would leave the screen.
    const int top = std::max(visible.top(), std::min(frame.top(), visible.bottom() + 1 - *height));
    // top is a frame position but setGeometry() takes the area inside the frame, so the offset
    // between the two is added back.
    window_->setGeometry(window_->geometry().x(), top + (window_->geometry().top() - frame.top()), width,
                         *height - chrome);
    // The view sits in no layout, so it does not follow the frame by itself.
    if (auto* view = window_->findChild<AccountView*>()) view->resize(width, *height - chrome);
}
