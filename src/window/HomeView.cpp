/*
 * Builds the home page as one scrolling column and keeps two parts of it in step with the history.
 * The constructor lays out fixed places once; fillStrip() and fillRecent() then replace just the
 * contents of their own slots, at the start and again on recordsChanged. The strip and the start
 * card come from WindowPorts, and either may be absent. An event filter on the content widget
 * leads to measure(), which signals a new natural height to whoever sizes the window.
 */
#include "window/HomeView.h"

#include "base/L.h"
#include "base/Palette.h"
#include "base/Typo.h"
#include "history/HistoryStore.h"
#include "history/RecordRow.h"
#include "ui/AppIcon.h"
#include "window/HomeSide.h"
#include "ui/Ink.h"
#include "window/PageParts.h"
#include "window/WindowPorts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

namespace {
// takeAt() hands over the item but not its widget, so both are disposed of here. The layout is
// empty at once, while deleteLater() keeps each widget valid until control is back in the event
// loop. Widgets inside a nested layout would not be reached: add rows directly.
void clear(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
}
}  // namespace

HomeView::HomeView(HistoryStore* history, std::function<void(MainPage)> open, QWidget* parent)
    : QWidget(parent), history_(history), open_(std::move(open)) {
    QVBoxLayout* column = PageParts::scrolling(this, QMargins(32, 16, 32, 16), 16);
    // Needed before makeHeader() and the slots, which all take it as their parent.
    content_ = column->parentWidget();
    column->addWidget(makeHeader());

    // The slot holds the strip's place in the column, so a later refill cannot change the order of
    // the sections.
    stripSlot_ = new QWidget(content_);
    stripSlot_->setObjectName(QStringLiteral("setupStripSlot"));
    new QVBoxLayout(stripSlot_);
    stripSlot_->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(stripSlot_);

    auto* grid = new QHBoxLayout;
    grid->setSpacing(24);
    startSlot_ = new QWidget(content_);
    startSlot_->setObjectName(QStringLiteral("startCardSlot"));
    auto* startColumn = new QVBoxLayout(startSlot_);
    startColumn->setContentsMargins(0, 0, 0, 0);
    // The port is optional; without it the slot stays empty but still takes the stretch, which
    // keeps the figures at the right.
    if (WindowPorts::shared().startCard)
        startColumn->addWidget(WindowPorts::shared().startCard([this] { open_(MainPage::settings); }, startSlot_));
    grid->addWidget(startSlot_, 1);
    side_ = new HomeSide(history_, content_);
    grid->addWidget(side_, 0);
    column->addLayout(grid);

    recent_ = new QWidget(content_);
    auto* recentColumn = new QVBoxLayout(recent_);
    recentColumn->setContentsMargins(0, 0, 0, 0);
    recentColumn->setSpacing(6);
    auto* head = new QHBoxLayout;
    head->setContentsMargins(10, 0, 0, 0);
    QFont headFont = Typo::label();
    headFont.setWeight(QFont::Medium);
    head->addWidget(PageParts::label(L("最近"), headFont, Palette::mode::ink2(), recent_));
    head->addStretch(1);
    auto* all = new QPushButton(L("全部记录") + QStringLiteral(" →"), recent_);
    // Leaves the arrow out of what a screen reader speaks.
    all->setAccessibleName(L("全部记录"));
    all->setFlat(true);
    all->setCursor(Qt::PointingHandCursor);
    all->setFont(Typo::small());
    all->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; }"));
    Ink::set(all, Palette::mode::accentText(), QPalette::ButtonText);
    connect(all, &QPushButton::clicked, this, [this] { open_(MainPage::records); });
    head->addWidget(all);
    recentColumn->addLayout(head);
    recentRows_ = new QVBoxLayout;
    recentRows_->setSpacing(0);
    recentColumn->addLayout(recentRows_);
    column->addWidget(recent_);
    column->addStretch(1);

    // The filter goes on the content, not on this page, because the content's height is
    // independent of how much of it the scroll area shows.
    content_->installEventFilter(this);
    if (history_) connect(history_, &HistoryStore::recordsChanged, this, [this] {
        fillStrip();
        fillRecent();
    });
    fillStrip();
    fillRecent();
}

QWidget* HomeView::makeHeader() {
    auto* header = new QWidget(content_);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    auto* icon = new AppIcon(false, header);
    icon->setFixedSize(48, 48);
    row->addWidget(icon);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(4);
    QFont big = Typo::font(QStringLiteral("Geist"), 28, QFont::DemiBold);
    big.setLetterSpacing(QFont::AbsoluteSpacing, -0.56);
    // The hour is read once, while the page is being built.
    lines->addWidget(PageParts::label(greeting(QTime::currentTime().hour()), big, Palette::mode::ink(), header));
    lines->addWidget(PageParts::label(QStringLiteral("Vorn Tide · ") + L("边圈边说，把修改说清楚"), Typo::meta(),
                                      Palette::mode::ink2(), header));
    row->addLayout(lines, 1);
    return header;
}

// Hours 18 to 23 and 0 to 4 both fall through to the last return.
QString HomeView::greeting(int hour) {
    if (hour >= 5 && hour <= 11) return L("早上好");
    if (hour >= 12 && hour <= 17) return L("下午好");
    return L("晚上好");
}

void HomeView::fillStrip() {
    const bool tried = history_ && !history_->records().isEmpty();
    // Rebuilds when the history turns from empty to non-empty or back, so going from one record to
    // two leaves the strip alone. The emptiness test lets the first call through, since tried_
    // already starts as false; it also asks the port again after it gave no widget.
    if (tried == tried_ && !stripSlot_->layout()->isEmpty()) return;
    tried_ = tried;
    clear(stripSlot_->layout());
    if (WindowPorts::shared().setupStrip)
        if (QWidget* strip = WindowPorts::shared().setupStrip(tried, stripSlot_)) stripSlot_->layout()->addWidget(strip);
    // A hidden slot drops out of the column together with its spacing; an empty visible one would
    // leave a double gap.
    stripSlot_->setVisible(!stripSlot_->layout()->isEmpty());
}

void HomeView::fillRecent() {
    clear(recentRows_);
    const auto days = history_ ? history_->days(QString()) : QList<HistoryStore::Day>();
    recent_->setVisible(!days.isEmpty());
    // Guards the first() calls below, which must not run on an empty list. They also rely on each
    // day holding at least one record.
    if (days.isEmpty()) return;
    // Only the newest record: it is also the last row.
    recentRows_->addWidget(new RecordRow(days.first().records.first(), true, QString(), recent_));
}

double HomeView::contentHeight() const { return height_; }

// Wrapped text makes the height depend on the width, so the layout is asked for its height at the
// current width where it supports that. Staying silent on an equal height ends the loop in which a
// signal resizes the window and the resize leads back here.
void HomeView::measure() {
    QLayout* layout = content_->layout();
    const int width = content_->width();
    const double height = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                                      : layout->totalSizeHint().height();
    if (height == height_) return;
    height_ = height;
    emit contentHeightChanged(height);
}

bool HomeView::eventFilter(QObject* watched, QEvent* event) {
    // LayoutRequest covers children that change size or visibility, Resize covers a new width. The
    // event is passed on, not consumed.
    if (watched == content_ && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)) measure();
    return QWidget::eventFilter(watched, event);
}

