/*
 * Builds a chat-like picture of the captures: an icon rail on the left, and beside it a header
 * over a scrolling thread. The constructor does the whole assembly once and turns the records into
 * message boxes in the order it gets them; nothing is refreshed afterwards. The helper functions
 * return widgets without a parent, which the layouts adopt when they are added, so no code here
 * deletes them. Bubble and DayMarker paint their own background behind a child label.
 */
#include "mockups/MockChat.h"

#include "base/Lang.h"
#include "base/Palette.h"
#include "base/Typo.h"
#include "history/MarkedText.h"
#include "mockups/MockPaint.h"
#include "mockups/MockParts.h"
#include "ui/AppIcon.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using namespace MockParts;

// A 38-point square with an 18-point symbol centred in it (10 + 18 + 10). The lambda copies its
// arguments because it can run after this function has returned.
MockWidget* railButton(const QString& name, bool selected) {
    return new MockWidget(QSizeF(38, 38), [=](QPainter& p) {
        if (selected) MockPaint::fill(p, MockPaint::rounded(QRectF(0, 0, 38, 38), 12), MockPaint::faded(Palette::accent(), 0.14));
        MockPaint::symbol(p, name, QRectF(10, 10, 18, 18), selected ? Palette::accent() : Palette::ink2());
    });
}

// Fixed at 64 points wide, so the conversation gets the remaining width. The stretch takes the
// spare height and so holds the gear at the bottom.
QWidget* rail() {
    auto* rail = new QWidget;
    fillBehind(rail, Palette::canvas());
    rail->setFixedWidth(64);
    auto* column = new QVBoxLayout(rail);
    column->setContentsMargins(0, 40, 0, 16);
    column->setSpacing(10);
    auto* icon = new AppIcon(true);
    icon->setFixedSize(26, 26);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addSpacing(8);
    column->addWidget(railButton(QStringLiteral("text.bubble.fill"), true), 0, Qt::AlignHCenter);
    column->addWidget(railButton(QStringLiteral("photo.on.rectangle"), false), 0, Qt::AlignHCenter);
    column->addWidget(railButton(QStringLiteral("character.book.closed"), false), 0, Qt::AlignHCenter);
    column->addStretch(1);
    column->addWidget(railButton(QStringLiteral("gearshape"), false), 0, Qt::AlignHCenter);
    return rail;
}

QWidget* header(qsizetype count) {
    auto* bar = new QWidget;
    bar->setFixedHeight(70);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(20, 8, 20, 0);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(text(QStringLiteral("说给 AI 的话"), title2(), Palette::ink()));
    titles->addWidget(text(QString::number(count) + QStringLiteral(" 次 · 松手到出字 0.3 秒"), Typo::meta(), Palette::ink2()));
    row->addLayout(titles);
    row->addStretch(1);
    row->addWidget(search(QStringLiteral("搜索")), 0, Qt::AlignVCenter);
    return bar;
}

// The tinted bubble around the spoken text, as wide as the text needs up to 460 points.
class Bubble : public QWidget {
public:
    explicit Bubble(const QString& shown) {
        auto* inside = new QVBoxLayout(this);
        inside->setContentsMargins(12, 10, 12, 10);
        text_ = new MarkedText(shown);
        inside->addWidget(text_);
        // 24 is the left and right margin together. A widest line with an advance of 300 gives 326
        // from idealWidth() and a bubble 350 wide; one of 420 gives 446, then 470, cut to 460,
        // which leaves 436 for the text. The label must exist first, as its font does the
        // measuring.
        setFixedWidth(std::min(460, idealWidth(shown, text_->font()) + 24));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        MockPaint::fill(p, MockPaint::rounded(QRectF(rect()), 14), MockPaint::faded(Palette::accent(), 0.14));
    }

private:
    // The widest line unwrapped, a numbered line with room for its badge.
    static int idealWidth(const QString& shown, const QFont& font) {
        const QFontMetrics metrics(font);
        int widest = 0;
        // horizontalAdvance() measures text as a single line, hence the split. The 24 + 2 goes on
        // every line, numbered or not, and an empty text still yields one empty line, so the
        // result is at least 26.
        for (const QString& line : shown.split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(line) + 24 + 2);
        return widest;
    }

    MarkedText* text_;
};

QWidget* message(const PointRecord& r) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(32, 0, 32, 0);
    column->setSpacing(6);
    // A capture without a screenshot starts with its bubble: no empty tile is made.
    if (r.image) column->addWidget(image(r.image, QSizeF(340, 212), 14), 0, Qt::AlignRight);
    column->addWidget(new Bubble(r.shown()), 0, Qt::AlignRight);
    auto* status = new QHBoxLayout;
    status->setSpacing(4);
    status->addStretch(1);
    status->addWidget(symbol(QStringLiteral("checkmark.circle.fill"), 13, Palette::accent()));
    // Reads for example "已贴进 Cursor"; a record that names no app gets the general word 输入框 (input
    // field).
    status->addWidget(text(QStringLiteral("已贴进 ") + r.app.value_or(QStringLiteral("输入框")), Typo::small(), Palette::ink2()));
    status->addWidget(text(QStringLiteral("·"), Typo::small(), Palette::ink3()));
    status->addWidget(text(clock(r.date, Lang::current().locale()), Typo::small(), Palette::ink2()));
    column->addLayout(status);
    return box;
}

// The day marker: its text on a canvas-coloured capsule.
class DayMarker : public QWidget {
public:
    DayMarker() {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(10, 4, 10, 4);
        // The date is the current one when the marker is built, not that of a record.
        row->addWidget(text(QStringLiteral("今天 · ") + dayWithoutToday(QDate::currentDate()), Typo::small(), Palette::ink2()));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        MockPaint::fill(p, MockPaint::rounded(QRectF(rect()), -1), Palette::canvas());
    }
};

}  // namespace

MockChat::MockChat(const QList<PointRecord>& records, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(rail());
    row->addWidget(rule(Qt::Vertical));

    auto* conversation = new QWidget;
    fillBehind(conversation, Palette::sheet());
    auto* column = new QVBoxLayout(conversation);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header(records.size()));
    column->addWidget(rule(Qt::Horizontal));

    auto* scroll = scrollArea();
    fillBehind(scroll->viewport(), Palette::sheet());
    auto* content = new QWidget;
    fillBehind(content, Palette::sheet());
    auto* outer = new QHBoxLayout(content);
    outer->setContentsMargins(0, 24, 0, 24);
    auto* thread = new QWidget;
    // At most 640 wide: in a wider area the layout centres the thread, in a narrower one it
    // shrinks along. The 32-point side margins of a message lie inside this width.
    thread->setMaximumWidth(640);
    auto* stack = new QVBoxLayout(thread);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(20);
    stack->addWidget(new DayMarker, 0, Qt::AlignHCenter);
    for (const PointRecord& r : records) stack->addWidget(message(r));
    stack->addStretch(1);
    outer->addWidget(thread);
    // QScrollArea needs content to have its layout before setWidget(), and takes ownership of it
    // here.
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
    row->addWidget(conversation, 1);
}
