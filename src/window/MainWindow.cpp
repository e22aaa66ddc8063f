/*
 * Owns the main window, which is created on the first show and afterwards hidden and shown again.
 * show() picks the page, refreshes history, setup and menu, then raises the window; closing runs
 * through eventFilter(), which saves the frame and detaches the gallery viewer. Home page heights
 * arrive through heightReport() and size the window while that page is current. The frame is kept
 * in the preferences and restored when the window is made.
 */
#include "window/MainWindow.h"

#include "base/Palette.h"
#include "base/Prefs.h"
#include "history/HistoryStore.h"
#include "shots/ShotStore.h"
#include "ui/ScreenFit.h"
#include "window/MainModel.h"
#include "window/MainTopBar.h"
#include "window/MainView.h"
#include "window/WindowPorts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

MainWindow::MainWindow(QObject* parent)
    : QObject(parent), model_(new MainModel(this)), history_(new HistoryStore(this)) {
    // Covers quitting while the window is open; a window closed earlier has already saved its
    // frame.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (window_ && window_->isVisible()) saveFrame();
    });
}

// The window has no parent to delete it. It goes before the model, a child of this object, since
// the view inside uses a plain pointer to the model.
MainWindow::~MainWindow() { delete window_; }

void MainWindow::show(std::optional<MainPage> page) {
    if (!window_) make();
    // Without a page the window reopens on the one it showed last. Setting it before show() avoids
    // a glimpse of the old page.
    if (page) model_->setPage(*page);
    // One gallery viewer from the show that finds the window hidden until it closes.
    if (!window_->isVisible() && WindowPorts::shared().shots) WindowPorts::shared().shots->attach();
    history_->reload();
    WindowPorts::shared().refreshSetup();
    installMenu();
    window_->show();
    // Clears the minimized bit alone, so a maximized window stays maximized.
    window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->raise();
    window_->activateWindow();
    // Fitted after show(), because frameGeometry() does not include the title bar before that.
    if (model_->page() == MainPage::home && homeContentHeight_) fitHomeWindow(window_, *homeContentHeight_);
}

void MainWindow::showAbout() { WindowPorts::shared().showAbout(); }

void MainWindow::hide() {
    // close() and not hide(): the close event is what saves the frame and detaches the viewer.
    if (window_ && window_->isVisible()) window_->close();
}

bool MainWindow::visible() const { return window_ && window_->isVisible(); }

void MainWindow::make() {
    auto* view = new MainView(model_, history_);
    connect(view, &MainView::homeHeightChanged, this, &MainWindow::heightReport);
    window_ = makeWindow(view);
    window_->installEventFilter(this);
    restoreFrame();
}

QWidget* MainWindow::makeWindow(MainView* view) {
    auto* window = new QWidget(nullptr, Qt::Window);
    window->setWindowTitle(QStringLiteral("Vorn Tide"));
    window->setObjectName(QStringLiteral("DovrinMain"));
    // Closing must merely hide the window, since window_ is used again by the next show, and must
    // not end the application.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setAttribute(Qt::WA_QuitOnClose, false);
    window->setMinimumSize(960, MainView::minContentHeight());
    auto* column = new QVBoxLayout(window);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    view->setParent(window);
    column->addWidget(view);
    window->resize(1120, 760);
    return window;
}

void MainWindow::installMenu() {
    if (!WindowPorts::shared().menuBar) return;
    // Made anew on every show, so its items reflect the state of the moment.
    if (menu_) {
        // Takes off the actions added by the previous call; leftovers with the same shortcuts
        // would make those ambiguous.
        for (QAction* a : window_->actions()) window_->removeAction(a);
        delete menu_;
    }
    menu_ = WindowPorts::shared().menuBar(this, window_);
    static_cast<QVBoxLayout*>(window_->layout())->setMenuBar(menu_);
    if (menu_->isNativeMenuBar()) return;
    // No global menu on this desktop: the bar stays hidden and its shortcuts work in the window.
    menu_->hide();
    menu_->setFixedHeight(0);
    // Adds the entries directly inside each top-level menu to the window.
    for (QAction* top : menu_->actions())
        if (QMenu* sub = top->menu()) window_->addActions(sub->actions());
}

void MainWindow::heightReport(double height) {
    // Drops the 0 sent on leaving the home page, so the last real height remains for the next
    // show.
    if (!std::isfinite(height) || height <= 0) return;
    homeContentHeight_ = height;
    if (model_->page() == MainPage::home && window_) fitHomeWindow(window_, height);
}

// Works in frame heights. Content 640 with chrome 30 and minimum 600 gives max(630, 640 + 52 + 30)
// = 722; content 500 gives 630. A maxHeight of 700 would cut the first to 700, as the screen limit
// is applied last.
int MainWindow::fitTarget(double contentHeight, int chrome, int maxHeight, int minContent) {
    chrome = std::max(chrome, 0);
    const double wanted = std::max<double>(chrome + minContent, contentHeight + MainTopBar::barHeight + chrome);
    return int(std::ceil(std::min<double>(wanted, maxHeight)));
}

void MainWindow::fitHomeWindow(QWidget* window, double contentHeight) {
    if (!window || !std::isfinite(contentHeight) || contentHeight <= 0) return;
    const int chrome = window->frameGeometry().height() - window->height();
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const int maxHeight = screen ? screen->availableGeometry().height() : 760;
    const int target = fitTarget(contentHeight, chrome, maxHeight, MainView::minContentHeight());
    const int frameHeight = window->frameGeometry().height();
    // A difference of one pixel is ignored, so rounding does not cause repeated resizing.
    if (std::abs(frameHeight - target) <= 1) return;
    // Resizing keeps the top edge where it is: the window grows or shrinks at the bottom.
    window->resize(window->width(), std::max(target - std::max(chrome, 0), window->minimumHeight()));
}

// Raises each side separately: 800×700 with a minimum of 600 becomes 960×700.
QSize MainWindow::fixedUpSize(QSize content, int minContent) {
    if (content.width() >= 960 && content.height() >= minContent) return content;
    return {std::max(content.width(), 960), std::max(content.height(), minContent)};
}

// Callers make sure window_ exists. The four numbers are x, y, width and height, for example "100
// 80 1120 760".
void MainWindow::saveFrame() const {
    const QRect g = window_->geometry();
    Prefs::store().setValue(frameKey, QStringLiteral("%1 %2 %3 %4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()));
}

void MainWindow::restoreFrame() {
    const QStringList parts = Prefs::store().value(frameKey).toString().split(QLatin1Char(' '));
    // A missing setting splits into a single part and lands here, as does any other wrong count.
    if (parts.size() != 4) {
        ScreenFit::centre(window_);  // first run
        return;
    }
    std::array<int, 4> v{};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[std::size_t(i)] = parts[i].toInt(&ok);
        // A part that is not a number leaves the window at the size makeWindow() gave it.
        if (!ok) return;
    }
    // A stored size is trusted only within sane bounds; anything else keeps the default.
    if (v[2] <= 0 || v[3] <= 0 || v[2] > 20000 || v[3] > 20000) return;
    // The frame was saved on whatever screen the window was on then: it opens inside the screen it
    // lands on now.
    ScreenFit::place(window_, QRect(QPoint(v[0], v[1]), fixedUpSize(QSize(v[2], v[3]), MainView::minContentHeight())));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The filter sees the event before the window hides, so the geometry is still current. The
    // visibility test keeps a close of an already hidden window from saving and detaching a second
    // time.
    if (watched == window_ && event->type() == QEvent::Close && window_->isVisible()) {
        saveFrame();  // the window only hides
        if (WindowPorts::shared().shots) WindowPorts::shared().shots->detach();
    }
    return QObject::eventFilter(watched, event);
}
