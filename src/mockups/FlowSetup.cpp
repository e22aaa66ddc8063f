/*
 * Builds a fixed-size picture of a setup screen from two columns. The caller's steps drive the
 * left column, where each state picks the marker, the card and the text's weight and colour. The
 * right column takes no data: its step count, heading and buttons are fixed text, so other steps
 * leave it unchanged. SettingsRow paints its row by hand and measures the path line with the same
 * function for its own height and for placing the divider.
 */
#include "mockups/FlowSetup.h"

#include "base/Palette.h"
#include "base/Typo.h"
#include "mockups/BoardLogo.h"
#include "mockups/BoardShot.h"
#include "mockups/FlowParts.h"
#include "mockups/MockParts.h"
#include "ui/AppIcon.h"
#include "ui/PrimaryButton.h"
#include "ui/QuietButton.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

#include <cmath>

namespace {

using namespace FlowParts;

// The step's marker: an accent disc with a tick when done, else a ring around its number.
MockWidget* marker(int number, int state) {
    return new MockWidget(QSizeF(22, 22), [=](QPainter& p) {
        const QRectF disc(0, 0, 22, 22);
        if (state == 2) MockPaint::fill(p, MockPaint::rounded(disc, -1), Palette::accent());
        // The ring is drawn for a finished step too, in the same accent as its disc; only a step
        // still to do gets the neutral line colour.
        MockPaint::strokeInside(p, disc, -1, state == 0 ? Palette::lineStrong() : Palette::accent(), 1.5);
        // Returning after the tick keeps the number from being drawn over it.
        if (state == 2) {
            MockPaint::symbol(p, QStringLiteral("checkmark"), QRectF(5.5, 5.5, 11, 11), Palette::onAccent());
            return;
        }
        p.setFont(Typo::monoSmall());
        p.setPen(state == 1 ? Palette::accentText() : Palette::ink3());
        p.drawText(disc, Qt::AlignCenter, QString::number(number));
    });
}

QWidget* stepRow(int number, const FlowSetup::Step& step) {
    const bool current = step.state == 1;
    // Only the current step shows a card. The others pass a transparent fill and an invalid
    // outline, which Panel skips, but keep the same margins, so markers and texts line up down the
    // list.
    auto* row = new Panel({current ? Palette::well() : QColor(Qt::transparent), current ? Palette::line() : QColor(), 16});
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(10, 10, 10, 10);
    line->setSpacing(10);
    // Aligned to the top so the marker stays beside the title rather than centred against both
    // lines of text.
    line->addWidget(marker(number, step.state), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(MockParts::text(step.title, weighted(Typo::body(), current ? QFont::DemiBold : QFont::Normal),
                                     step.state == 0 ? Palette::ink2() : Palette::ink()));
    texts->addWidget(MockParts::text(step.detail, Typo::small(), Palette::ink3()));
    line->addLayout(texts, 1);
    return row;
}

QWidget* leftColumn(const QList<FlowSetup::Step>& steps) {
    auto* column = new Panel({Palette::paper()});
    column->setFixedWidth(400);
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(32, 32, 32, 32);
    stack->setSpacing(12);
    const BoardLogo logo{Brands::ink(), false, 16, QStringLiteral("Vorn Tide")};
    // The callback holds a copy of the logo, since painting happens after this function has
    // returned and its local is gone.
    stack->addWidget(new MockWidget(logo.extent(), [logo](QPainter& p) { logo.paint(p, QPointF(0, 0)); }), 0, Qt::AlignLeft);
    stack->addSpacing(20);
    stack->addWidget(MockParts::text(QStringLiteral("还差几步就能用"), display(20, -0.4), Palette::ink()));
    // Numbers come from the position in the list, starting at 1, and not from the step itself.
    for (int i = 0; i < steps.size(); ++i) stack->addWidget(stepRow(i + 1, steps[i]));
    // Takes up the spare height, which pushes the skip line to the bottom of the column.
    stack->addStretch(1);
    stack->addWidget(MockParts::text(QStringLiteral("跳过，以后在设置里做"), Typo::small(), Palette::ink3()));
    return column;
}

// The system settings' row where the user switches the application on, marked 1 as if pointed at.
class SettingsRow : public QWidget {
public:
    SettingsRow() {
        setMaximumWidth(428);
        setFixedHeight(int(std::ceil(pathHeight() + 1 + rowHeight)));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        const QRectF all(rect());
        MockPaint::fill(p, MockPaint::rounded(all, 16), Palette::well());
        path().draw(p, QPointF(10, 10));
        const double divider = pathHeight();
        p.fillRect(QRectF(0, divider, width(), 1), Palette::line());
        const double top = divider + 1;
        AppIcon::draw(p, QRectF(10, top + 10, icon, icon));
        p.setFont(Typo::body());
        p.setPen(Palette::ink());
        p.drawText(QRectF(10 + icon + 10, top, width(), rowHeight), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Vorn Tide"));
        // Placed from the right edge, so it follows the width: at 428 the switch spans x 380 to
        // 418, and its 16-wide knob, 2 in from the right end, spans 400 to 416.
        const QRectF toggle(width() - 10 - 38, top + (rowHeight - 20) / 2, 38, 20);
        MockPaint::fill(p, MockPaint::rounded(toggle, -1), Palette::accent());
        p.setPen(Qt::NoPen);
        p.setBrush(Palette::ink());
        p.drawEllipse(QRectF(toggle.right() - 2 - 16, toggle.top() + 2, 16, 16));
        // Drawn after the switch so that it lies on top of it.
        boardMark(p, 1, Brands::ink(), toggle);
        // The outline comes last because the divider runs the full width and would otherwise cross
        // it at both sides.
        MockPaint::strokeInside(p, all, 16, Palette::line(), 1);
    }

private:
    // 10 + 28.8 + 10 = 48.8: the icon with equal space above and below.
    static constexpr double icon = 28.8, rowHeight = 10 + icon + 10;
    static MockPaint::Text path() {
        return {QStringLiteral("设置 › 声音 › 输入"), Typo::small(), Palette::ink3()};
    }
    // Static and free of widget state, so the constructor can use it before there is a size or a
    // painter.
    static double pathHeight() { return 10 + path().size().height() + 10; }
};

QWidget* rightColumn() {
    // An empty outline colour and zero radius leave a plain column; the last value turns on the
    // rule at its left edge, which separates the two columns.
    auto* column = new Panel({Palette::surface(), {}, 0, true});
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(40, 40, 40, 40);
    stack->setSpacing(20);
    stack->addWidget(MockParts::text(QStringLiteral("第 2 步，共 4 步"), Typo::mono(), Palette::ink3()));
    stack->addWidget(MockParts::text(QStringLiteral("确认能截屏和录音"), display(28, -0.56), Palette::ink()));
    stack->addWidget(new WrappedText(QStringLiteral("圈来讲要在你按住 Alt 的时候截下屏幕、听你说话。只在按住的那几秒录，松手就停。"),
                                     Typo::meta(), Palette::ink2(), 4));
    stack->addWidget(new SettingsRow);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(new PrimaryButton(QStringLiteral("打开声音设置")));
    auto* allowed = new QuietButton(QStringLiteral("我已经允许了"));
    allowed->setTextFont(Typo::meta());
    buttons->addWidget(allowed);
    buttons->addStretch(1);
    stack->addLayout(buttons);
    stack->addStretch(1);
    return column;
}

}  // namespace

QList<FlowSetup::Step> FlowSetup::sample() {
    return {
        {QStringLiteral("辅助功能"), QStringLiteral("替你按 Ctrl+V，把图和字贴进输入框"), 2},
        {QStringLiteral("截屏和录音"), QStringLiteral("圈来讲时截下屏幕、听你说话"), 1},
        {QStringLiteral("截图文件夹"), QStringLiteral("读到截图工具存下的新截图"), 0},
        {QStringLiteral("试一次"), QStringLiteral("按住 Alt 圈一处，说一句话"), 0},
    };
}

FlowSetup::FlowSetup(const QList<Step>& steps, QWidget* parent) : QWidget(parent) {
    setFixedSize(size);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(leftColumn(steps));
    // The left column is fixed at 400, so the stretch gives this one the remaining 580 of 980.
    row->addWidget(rightColumn(), 1);
}
