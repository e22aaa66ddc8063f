/*
 * Builds a home screen out of nested widgets and layouts with fixed sample content: a tab bar, a
 * greeting, a card of usage hints, recent records and a side card of figures. The constructor
 * stacks topBar() over content(), which in turn calls the builders for each block. The builders
 * return widgets without a parent; adding them to a layout gives them one, and with it an owner,
 * so a result that is not added would leak. Drawn parts run their lambdas at each paint, long
 * after the builder has returned, and so must not capture its locals by reference.
 */
#include "mockups/FlowHome.h"

#include "base/Palette.h"
#include "base/Typo.h"
#include "mockups/BoardLights.h"
#include "mockups/BoardMarkedText.h"
#include "mockups/BoardPoint.h"
#include "mockups/BoardRecord.h"
#include "mockups/BoardShot.h"
#include "mockups/FlowParts.h"
#include "mockups/MockParts.h"
#include "onboarding/FlowKey.h"
#include "ui/PrimaryButton.h"
#include "ui/QuietButton.h"
#include "window/TopTab.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace {

using namespace FlowParts;

QWidget* avatar() {
    return new MockWidget(QSizeF(26, 26), [](QPainter& p) {
        const QRectF disc(0, 0, 26, 26);
        MockPaint::fill(p, MockPaint::rounded(disc, -1), Palette::hover());
        MockPaint::strokeInside(p, disc, -1, Palette::lineStrong(), 1);
        p.setFont(weighted(Typo::small(), QFont::DemiBold));
        p.setPen(Palette::ink());
        // Shows only the first character of the name, here "林", so the disc follows whatever
        // person() returns.
        p.drawText(disc, Qt::AlignCenter, FlowHome::person().left(1));
    });
}

QWidget* topBar() {
    auto* bar = new Panel({Palette::surface(), {}, 0, false, true});
    bar->setFixedHeight(52);
    auto* layers = new QGridLayout(bar);
    // The tabs and the end pieces share the grid's single cell. That centres the tabs on the whole
    // bar, whatever the widths of the lights and the avatar; in one common row they would shift
    // with them.
    layers->setContentsMargins(0, 0, 0, 0);
    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(4);
    const char* titles[] = {"首页", "记录", "截图", "词本", "设置"};
    for (const char* title : titles) {
        auto* tab = new TopTab(QString::fromUtf8(title));
        // Selection is decided by the title's text, so renaming the first tab requires the same
        // change here.
        tab->setSelected(tab->text() == QStringLiteral("首页"));
        tabs->addWidget(tab);
    }
    layers->addLayout(tabs, 0, 0, Qt::AlignCenter);
    auto* ends = new QHBoxLayout;
    ends->setContentsMargins(20, 0, 20, 0);
    ends->setSpacing(10);
    ends->addWidget(new MockWidget(QSizeF(BoardLights::width, BoardLights::height), [](QPainter& p) { BoardLights::paint(p, {0, 0}); }));
    // The stretch pushes the lights to the left end and the avatar to the right.
    ends->addStretch(1);
    ends->addWidget(avatar());
    layers->addLayout(ends, 0, 0);
    return bar;
}

QWidget* usage(const QStringList& keys, const QString& title, const QString& note) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* caps = new QWidget;
    // A fixed width for the key caps lets the texts of several hints start at the same x, whether
    // a hint has one key or two.
    caps->setFixedWidth(144);
    auto* capRow = new QHBoxLayout(caps);
    capRow->setContentsMargins(0, 0, 0, 0);
    capRow->setSpacing(4);
    for (const QString& key : keys) capRow->addWidget(new FlowKey(key));
    capRow->addStretch(1);
    row->addWidget(caps, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(MockParts::text(title, weighted(Typo::body(), QFont::DemiBold), Palette::ink()));
    texts->addWidget(new WrappedText(note, Typo::small(), Palette::ink2(), 0));
    // The texts take all the width the caps leave over.
    row->addLayout(texts, 1);
    return box;
}

// The fake page at `width`, marks 1 and 2 showing, in rounded corners.
MockWidget* shot(int variant, double width, double radius) {
    // Derives the height from the page's own proportions, so only a width has to be chosen and the
    // picture is not distorted.
    const double height = width * BoardShot::size.height() / BoardShot::size.width();
    // Captures by value because the lambda outlives this call. The inner lambdas may capture by
    // reference, as they run while the outer one is still painting.
    return new MockWidget(QSizeF(width, height), [=](QPainter& p) {
        MockPaint::clipped(p, MockPaint::rounded(QRectF(0, 0, width, height), radius), [&](QPainter& q) {
            boardScaled(q, QPointF(0, 0), BoardShot::size, width, [&](QPainter& s) { BoardShot(Brands::ink(), variant, 2).paint(s); });
        });
    });
}

// The sample screenshot with the recording pill over its bottom edge.
QWidget* sample() {
    // The overlay's height is written out, while shot() derives the picture's height from
    // BoardShot::size. The two must agree for the pill to sit at the picture's bottom edge.
    constexpr double width = 368, height = 230;
    const QSizeF pill = BoardPoint::miniPillSize(Brands::ink());
    MockWidget* picture = shot(1, width, 10);
    auto* over = new MockWidget(QSizeF(width, height), [pill](QPainter& p) {
        // Moves the origin to the pill's centre first, so that scaling shrinks it around that
        // point. The centre is computed from the unscaled height: a 40-point pill is centred at
        // 202, is drawn 32 high and ends at 218, 12 above the edge.
        p.translate(width / 2, height - 8 - pill.height() / 2);
        p.scale(0.8, 0.8);
        BoardPoint::miniPill(p, QPointF(-pill.width() / 2, -pill.height() / 2), Brands::ink());
    });
    // As a child at the default position (0, 0), the overlay covers the picture, is painted after
    // it and is deleted with it.
    over->setParent(picture);
    return picture;
}

QWidget* start() {
    auto* card = new Panel({Palette::well(), Palette::line(), 22});
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(24, 24, 24, 24);
    row->setSpacing(24);
    auto* ways = new QVBoxLayout;
    ways->setSpacing(20);
    ways->addWidget(usage({QStringLiteral("Alt")}, QStringLiteral("按住，指着屏幕说"),
                          QStringLiteral("圈出要改的地方，边圈边说；松手贴出带编号的图和整理好的话")));
    ways->addWidget(MockParts::rule(Qt::Horizontal));
    ways->addWidget(usage({QStringLiteral("Shift"), QStringLiteral("Print")}, QStringLiteral("截完就贴"),
                          QStringLiteral("照常截图，正在打字的输入框里直接出现这张图")));
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 4, 0, 0);
    buttons->setSpacing(10);
    buttons->addWidget(new PrimaryButton(QStringLiteral("试一次圈来讲")));
    auto* other = new QuietButton(QStringLiteral("换触发键"));
    other->setTextFont(Typo::meta());
    buttons->addWidget(other);
    buttons->addStretch(1);
    ways->addLayout(buttons);
    // Stretch 1 gives the hints the width that remains; the sample beside them keeps its fixed
    // size and is centred vertically.
    row->addLayout(ways, 1);
    row->addWidget(sample(), 0, Qt::AlignVCenter);
    return card;
}

// The record's first line with its badge, cut at the row's end.
class FirstLine : public QWidget {
public:
    // Takes the text up to the first line break, or all of it if there is none. text_ is set
    // before the constructor's body runs, which matters because marked() reads it there.
    explicit FirstLine(const QString& text) : text_(text.section(QLatin1Char('\n'), 0, 0)) {
        // Measuring at a width of a million points keeps the line from wrapping, so this is the
        // height of one line however long the text is. Rounding up avoids cutting off a fraction
        // of a point at the bottom.
        setFixedHeight(int(std::ceil(marked(1e6).height(1e6))));
        // Ignored makes the layout disregard the text's length, so a long record cannot widen the
        // row; the widget takes the space that is left.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        p.setClipRect(rect());
        // Uses the same huge width as the measurement in the constructor. With the real width the
        // text would wrap and no longer match the fixed height.
        marked(1e6).paint(p, QPointF(0, 0), 1e6);
    }

private:
    BoardMarkedText marked(double) const { return {text_, Brands::ink(), 14}; }
    QString text_;
};

QWidget* recentRow(const BoardRecord& record) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 8, 0, 8);
    row->setSpacing(12);
    auto* time = MockParts::text(record.time, Typo::mono(), Palette::ink3());
    // The fixed time column, together with picture slots of equal width, lines up the texts of
    // different rows at the left and the pictures at the right.
    time->setFixedWidth(56);
    row->addWidget(time);
    row->addWidget(new FirstLine(record.text), 1);
    row->addWidget(MockParts::text(record.app, Typo::small(), Palette::ink3()));
    if (record.shot) row->addWidget(shot(*record.shot, 96, 7));
    else row->addWidget(new MockWidget(QSizeF(96, 60), [](QPainter&) {}));  // rows without a picture keep the columns
    return box;
}

// A row with its bottom rule.
class Ruled : public QWidget {
public:
    explicit Ruled(QWidget* content) {
        auto* stack = new QVBoxLayout(this);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(0);
        // The layout makes this widget the parent of the content, so deleting the row deletes both
        // the content and the rule.
        stack->addWidget(content);
        stack->addWidget(MockParts::rule(Qt::Horizontal));
    }
};

QWidget* recent() {
    auto* box = new QWidget;
    auto* stack = new QVBoxLayout(box);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 8);
    header->addWidget(MockParts::text(QStringLiteral("最近"), weighted(Typo::label(), QFont::Medium), Palette::ink2()));
    header->addStretch(1);
    header->addWidget(MockParts::text(QStringLiteral("全部记录 →"), Typo::small(), Palette::accentText()));
    stack->addLayout(header);
    const QList<BoardRecord>& records = BoardRecord::today();
    // Shows at most the first three records, fewer if the list is shorter and none if it is empty.
    // The explicit type is needed because the literal 3 is an int while size() returns a
    // qsizetype.
    for (int i = 0; i < std::min<qsizetype>(3, records.size()); ++i) stack->addWidget(new Ruled(recentRow(records[i])));
    return box;
}

QWidget* stat(const QString& label, const QString& value) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(MockParts::text(label, Typo::small(), Palette::ink2()));
    // Pushes the value to the right edge, so the figures of stacked rows end at the same x.
    row->addStretch(1);
    row->addWidget(MockParts::text(value, Typo::mono(), Palette::ink()));
    return box;
}

QWidget* side() {
    auto* card = new Panel({Palette::well(), Palette::line(), 22});
    auto* stack = new QVBoxLayout(card);
    // The card itself has no margins so that the rule between the two groups runs from edge to
    // edge; each group brings its own 16 points.
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    auto* figures = new QVBoxLayout;
    figures->setContentsMargins(16, 16, 16, 16);
    figures->setSpacing(8);
    figures->addWidget(MockParts::text(QStringLiteral("本周"), weighted(Typo::label(), QFont::Medium), Palette::ink2()));
    figures->addWidget(stat(QStringLiteral("圈来讲"), QStringLiteral("23 次")));
    figures->addWidget(stat(QStringLiteral("说给 AI"), QStringLiteral("1,820 字")));
    figures->addWidget(stat(QStringLiteral("松手到出字"), QStringLiteral("0.4 s")));
    stack->addLayout(figures);
    stack->addWidget(MockParts::rule(Qt::Horizontal));
    auto* help = new QHBoxLayout;
    help->setContentsMargins(16, 16, 16, 16);
    help->setSpacing(8);
    // The symbol's size comes from the font's line height, so it keeps matching the text beside it
    // if the font changes.
    const QFontMetricsF metrics(Typo::small());
    help->addWidget(MockParts::symbol(QStringLiteral("questionmark.circle"), metrics.height(), Palette::ink2()));
    help->addWidget(MockParts::text(QStringLiteral("使用帮助和快捷键"), Typo::small(), Palette::ink2()));
    help->addStretch(1);
    stack->addLayout(help);
    return card;
}

QWidget* content() {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(32, 32, 32, 0);
    row->setSpacing(24);
    auto* column = new QVBoxLayout;
    column->setSpacing(24);
    column->addWidget(MockParts::text(QStringLiteral("早上好，") + FlowHome::person(), display(28, -0.56), Palette::ink()));
    column->addWidget(start());
    column->addWidget(recent());
    column->addStretch(1);
    // The left column takes what the fixed side card leaves: in a window 1120 points wide, 1120 -
    // 64 margins - 24 gap - 300 = 732.
    row->addLayout(column, 1);
    auto* sideColumn = new QVBoxLayout;
    // Lowers the side card below the level of the greeting. The 56 is independent of the
    // greeting's font, so a larger heading calls for a new value here.
    sideColumn->setContentsMargins(0, 56, 0, 0);
    QWidget* card = side();
    card->setFixedWidth(300);
    sideColumn->addWidget(card);
    // Collects the spare height below the card, which would otherwise be stretched to fill the
    // column.
    sideColumn->addStretch(1);
    row->addLayout(sideColumn);
    return box;
}

}  // namespace

// The single source of the sample name, read by both the greeting and the avatar.
QString FlowHome::person() { return QStringLiteral("林夏"); }

FlowHome::FlowHome(QWidget* parent) : QWidget(parent) {
    setFixedSize(size);
    // Qt fills the background with the palette's Window colour, so both this flag and the colour
    // set below are needed. The colour is read once, here: a later change of appearance does not
    // reach it, unlike the colours looked up inside paint lambdas.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Palette::paper());
    setPalette(colours);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(topBar());
    stack->addWidget(content());
    // Takes up the height left under the content, so the bar and the content stay at the top.
    stack->addStretch(1);
}
