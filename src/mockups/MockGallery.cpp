/*
 * Shows the captures as cards in rows whose column count follows the width. The constructor builds
 * the frame around an empty LazyColumn; the cards come later, from events. A resize of the grid
 * makes layOutGrid() describe the rows as items, each with a function that builds it, and
 * showVisible() then tells the column which part is on view, as it also does on scrolling and on a
 * viewport resize. The records stay in records_, since a new width cuts them into rows again.
 */
#include "mockups/MockGallery.h"

#include "app/AppIcons.h"
#include "base/Lang.h"
#include "base/Palette.h"
#include "base/Typo.h"
#include "history/LazyColumn.h"
#include "history/MarkedText.h"
#include "mockups/MockImage.h"
#include "mockups/MockParts.h"
#include "ui/AppIcon.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

using namespace MockParts;

constexpr int minColumn = 300, gap = 20, cardRadius = 14;
const QString cardName = QStringLiteral("card");

// The screenshot across the card's width, 1/1.6 of it high, its top corners following the card's.
class Picture : public QWidget {
public:
    // The height is rounded to whole points, halves up: a width of 300 gives 187.5, so 188.
    Picture(QString url, int width) : url_(std::move(url)) { setFixedSize(width, int(std::lround(width / 1.6))); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        QPainterPath top;
        // The rounded shape reaches cardRadius below the widget, so its lower corners fall outside
        // and the picture's bottom edge stays straight. For a picture 188 high the shape is 202
        // high.
        top.addRoundedRect(QRectF(0, 0, width(), height() + cardRadius), cardRadius, cardRadius);
        p.setClipPath(top);
        MockImage{url_, QSizeF(size()), 0}.paint(p, QPointF(0, 0));
    }

private:
    QString url_;
};

class Card : public QWidget {
public:
    Card(const PointRecord& r, int width) {
        // builtCards() and firstRowCards() find the cards by this object name; without it both
        // would return 0.
        setObjectName(cardName);
        setFixedWidth(width);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        if (r.image) column->addWidget(new Picture(*r.image, width));
        auto* body = new QVBoxLayout;
        body->setContentsMargins(16, 16, 16, 16);
        body->setSpacing(10);
        if (!r.image) body->addWidget(symbol(QStringLiteral("waveform"), 18, Palette::accent()));
        body->addWidget(new MarkedText(r.shown(), 3));
        body->addLayout(metaLine(r));
        column->addLayout(body);
        auto* shadow = new QGraphicsDropShadowEffect(this);
        shadow->setColor(Palette::cardShadow());
        shadow->setBlurRadius(20);
        shadow->setOffset(0, 2);
        setGraphicsEffect(shadow);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Palette::sheet());
        p.drawRoundedRect(rect(), cardRadius, cardRadius);
    }

private:
    static QHBoxLayout* metaLine(const PointRecord& r) {
        auto* line = new QHBoxLayout;
        line->setSpacing(6);
        const QString app = r.app.value_or(QString());
        if (r.app) {
            // An app without an icon gets no empty space for one: the line then starts with the
            // name.
            if (auto icon = AppIcons::icon(app)) {
                auto* view = new QLabel;
                view->setPixmap(icon->pixmap(14, 14));
                view->setFixedSize(14, 14);
                line->addWidget(view);
            }
        }
        line->addWidget(text(app, Typo::small(), Palette::ink2()));
        line->addWidget(text(QStringLiteral("·"), Typo::small(), Palette::ink3()));
        line->addWidget(text(clock(r.date, Lang::current().locale()), Typo::small(), Palette::ink2()));
        line->addStretch(1);
        line->addWidget(symbol(QStringLiteral("doc.on.doc"), 14, Palette::ink2()));
        return line;
    }
};

QWidget* titleBar() {
    auto* bar = new QWidget;
    fillBehind(bar, Palette::sheet());
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(76, 4, 20, 0);
    row->setSpacing(12);
    auto* icon = new AppIcon(true);
    icon->setFixedSize(26, 26);
    row->addWidget(icon);
    row->addWidget(text(QStringLiteral("Vorn Tide"), title3(), Palette::ink()));
    row->addStretch(1);
    row->addWidget(segmented({QStringLiteral("记录"), QStringLiteral("截图"), QStringLiteral("词本")}, 0, 240));
    row->addStretch(1);
    row->addWidget(search(QStringLiteral("搜索说过的话")), 0, Qt::AlignVCenter);
    row->addWidget(symbol(QStringLiteral("gearshape"), 18, Palette::ink2()));
    bar->setFixedHeight(56);
    return bar;
}

QWidget* heading() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(text(QStringLiteral("今天"), title2(), Palette::ink()), 0, Qt::AlignBaseline);
    layout->addWidget(text(dayWithoutToday(QDate::currentDate()), Typo::meta(), Palette::ink2()), 0, Qt::AlignBaseline);
    layout->addStretch(1);
    return row;
}

}  // namespace

// n columns need n * 300 + (n - 1) * 20 points, so n is the whole part of (width + 20) / 320. A
// width of 1056 gives 1076 / 320 = 3.36, so 3; a fourth would need 1260. Below 300 the result is
// still 1, which also keeps the division in layOutGrid() from meeting a zero.
int MockGallery::columns(double width) { return std::max(1, int(std::floor((width + gap) / (minColumn + gap)))); }

MockGallery::MockGallery(QList<PointRecord> records, QWidget* parent) : QWidget(parent), records_(std::move(records)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(titleBar());
    column->addWidget(rule(Qt::Horizontal));

    scroll_ = scrollArea();
    auto* content = new QWidget;
    fillBehind(content, Palette::canvas());
    fillBehind(scroll_->viewport(), Palette::canvas());
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(32, 32, 32, 32);
    stack->setSpacing(20);
    stack->addWidget(heading());
    grid_ = new LazyColumn;
    stack->addWidget(grid_);
    stack->addStretch(1);
    scroll_->setWidget(content);
    column->addWidget(scroll_, 1);

    // Installed after scroll_ and grid_ are both set, since eventFilter() uses them. The first
    // rows come from the grid's first resize, when its width is known, not from this constructor.
    grid_->installEventFilter(this);
    scroll_->viewport()->installEventFilter(this);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { showVisible(); });
}

int MockGallery::builtCards() const {
    int n = 0;
    for (QWidget* row : grid_->built()) n += int(row->findChildren<QWidget*>(cardName).size());
    return n;
}

int MockGallery::firstRowCards() const {
    const QList<QWidget*> rows = grid_->built();
    return rows.isEmpty() ? 0 : int(rows.first()->findChildren<QWidget*>(cardName).size());
}

// The rows are laid out before the visible part is set, so that the rectangle meets the new items.
// The event is then passed on.
bool MockGallery::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        if (watched == grid_) layOutGrid();
        showVisible();
    }
    return QWidget::eventFilter(watched, event);
}

// Works only when the width differs from the last one; a change of height alone keeps the rows.
// The starting value -1 matches no real width, so the first call goes through.
void MockGallery::layOutGrid() {
    // Cards have fixed widths: a new width makes new rows.
    if (grid_->width() == laidOutWidth_) return;
    laidOutWidth_ = grid_->width();
    const int n = columns(laidOutWidth_);
    QList<LazyColumn::Item> rows;
    for (int first = 0; first < records_.size(); first += n) {
        // mid() stops at the end of the list: 4 records in 3 columns give rows starting at 0 and
        // 3, with 3 cards and 1.
        const QList<PointRecord> cards = records_.mid(first, n);
        // The string names a row by its first record and the width, such as "3/1056", so a row of
        // another width has another name. The gap stands above each row but the first. The lambda
        // copies `cards` and `n`, as it can run after this function's locals are gone.
        rows << LazyColumn::Item{QStringLiteral("%1/%2").arg(first).arg(laidOutWidth_), first ? gap : 0, 360,
                                 [cards, n](QWidget* parent) {
                                     // Every row has the grid's column widths, also a last row that is not full.
                                     const int width = (parent->width() - gap * (n - 1)) / n;
                                     // With a parent 1056 wide and n = 3, width is (1056 - 40) / 3
                                     // = 338; the 2 points lost in the division are left to the
                                     // stretch at the end.
                                     auto* row = new QWidget(parent);
                                     auto* layout = new QHBoxLayout(row);
                                     layout->setContentsMargins(0, 0, 0, 0);
                                     layout->setSpacing(gap);
                                     for (const PointRecord& r : cards) {
                                         layout->addWidget(new Card(r, width), 0, Qt::AlignTop);
                                     }
                                     layout->addStretch(1);
                                     return row;
                                 }};
    }
    grid_->setItems(rows);
}

void MockGallery::showVisible() {
    // The viewport's top left corner in grid coordinates: with the grid 90 points down the content
    // and a scroll of 500, y is 410; unscrolled it is -90.
    const QRect visible(grid_->mapFrom(scroll_->viewport(), QPoint(0, 0)), scroll_->viewport()->size());
    grid_->setVisibleRect(visible);
}
