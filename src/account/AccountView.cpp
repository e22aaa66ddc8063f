/*
 * Puts the single account page in a vertical scroll area and reports changes in that page's
 * preferred height, noticed through an event filter, so that AccountWindow can grow to fit.
 */
#include "account/AccountView.h"

#include "account/Account.h"
#include "account/WelcomeView.h"
#include "ui/ThinScrollBar.h"

#include <QEvent>
#include <QVBoxLayout>

AccountView::AccountView(QWidget* parent, Account* account) : QScrollArea(parent) {
    Account& model = account ? *account : Account::shared();
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ThinScrollBar::install(this);
    setFixedWidth(520);
    setFocusPolicy(Qt::NoFocus);

    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(32, 32, 32, 32);
    page_ = new WelcomeView(model);  // the one page, Account::Screen::login
    layout->addWidget(page_, 0, Qt::AlignTop | Qt::AlignLeft);
    layout->addStretch(1);
    setWidget(holder);
    // AccountWindow::show() focuses the holder, and the proxy passes that focus on to the page.
    holder->setFocusProxy(page_);
    page_->installEventFilter(this);
}

int AccountView::contentHeight() const { return page_->sizeHint().height(); }

bool AccountView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == page_ && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)) {
        const int height = contentHeight();
        // Growing the window can resize the page and bring these events again; reporting only a
        // changed height keeps that from looping.
        if (height != lastHeight_) {
            lastHeight_ = height;
            emit contentHeightChanged(height);
        }
    }
    return QScrollArea::eventFilter(watched, event);
}
