/*
 * Stacks the top bar over one page and swaps that page when the model changes. showPage() discards
 * the old page, builds the new one through makePage() and, for the home page, forwards its content
 * height through report(). Pages switch to one another by writing the model, never by calling the
 * view.
 */
#include "window/MainView.h"

#include "base/L.h"
#include "base/Palette.h"
#include "history/RecordsPage.h"
#include "window/HomeView.h"
#include "window/MainModel.h"
#include "window/MainTopBar.h"
#include "window/PageParts.h"
#include "window/SettingsPage.h"
#include "window/VocabPage.h"
#include "window/WindowPorts.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// The screenshots tab until its page exists: the title alone.
QWidget* shotsPlaceholder(QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(32, 32, 32, 32);
    PageParts::header(column, L("截图"), QString(), page);
    column->addStretch(1);
    return page;
}
}  // namespace

MainView::MainView(MainModel* model, HistoryStore* history, QWidget* parent)
    : QWidget(parent), model_(model), history_(history) {
    setMinimumSize(960, minContentHeight());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    bar_ = new MainTopBar(model, this);
    column->addWidget(bar_);
    // The bar connected to the same signal in its constructor, so its tabs are updated before the
    // new page is built.
    connect(model_, &MainModel::pageChanged, this, &MainView::showPage);
    showPage(model_->page());
}

// A screen with 1080 available gives 600, one with 620 gives 580. Without a screen it is 600.
int MainView::minContentHeight() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 600;
    return std::min(screen->availableGeometry().height() - 40, 600);
}

QWidget* MainView::makePage(MainPage page, MainModel* model, HistoryStore* history, QWidget* parent) {
    switch (page) {
    case MainPage::home:
        return new HomeView(history, [model](MainPage to) { model->setPage(to); }, parent);
    case MainPage::records:
        return new RecordsPage(history, [model] { model->setPage(MainPage::settings); }, parent);
    case MainPage::shots:
        // The port supplies the page when it is set; otherwise the placeholder stands in.
        if (WindowPorts::shared().shotsPage) return WindowPorts::shared().shotsPage(parent);
        return shotsPlaceholder(parent);
    case MainPage::vocab:
        return new VocabPage(parent);
    case MainPage::settings:
        return new SettingsPage(parent);
    }
    return nullptr;
}

// The old page may be the sender: the home page's link to all records ends up here from its own
// click. Hence deleteLater() and not delete, and hide(), because the page stays a child of this
// view until it is destroyed.
void MainView::showPage(MainPage page) {
    if (page_) {
        layout()->removeWidget(page_);
        page_->deleteLater();
        page_->hide();
    }
    page_ = makePage(page, model_, history_, this);
    static_cast<QVBoxLayout*>(layout())->addWidget(page_, 1);
    page_->show();
    if (auto* home = qobject_cast<HomeView*>(page_.data())) {
        connect(home, &HomeView::contentHeightChanged, this, &MainView::report);
        // Passes on a height measured before the connection was made, which would not be signalled
        // again.
        report(home->contentHeight());
    } else {
        // Also resets reported_, so returning to a home page of the same height, say 700, is
        // reported anew.
        report(0);
    }
}

void MainView::report(double height) {
    if (height == reported_) return;
    reported_ = height;
    emit homeHeightChanged(height);
}

void MainView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Palette::paper());
}
