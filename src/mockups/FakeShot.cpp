/*
 * Paints a small made-up settings window top to bottom: title bar, sidebar, then the page with its
 * title, fields and button. A running y carries the layout, each element starting below the
 * previous one. when() decides from the variant whether an element has a number, pad() makes room
 * for the outline, and mark() draws over the finished element. All three accept the unmarked case,
 * so marked and unmarked elements share one code path.
 */
#include "mockups/FakeShot.h"

#include "base/Appearance.h"
#include "base/Palette.h"
#include "base/Typo.h"
#include "mockups/MockPaint.h"

#include <optional>

namespace {

using MockPaint::Text;

constexpr double markPad = 6, badge = 26;
const QColor black = QColor(0, 0, 0);

// The mark around an element: its outline 6 points out and the badge centred on the outline's corner.
void mark(QPainter& p, std::optional<int> n, const QRectF& element) {
    if (!n) return;
    const QRectF outline = element.adjusted(-markPad, -markPad, markPad, markPad);
    MockPaint::strokeInside(p, outline, 8, Palette::mark(), 3);
    // The disc's centre lies on the outline's corner, so it reaches 13 points beyond the outline
    // and 19 beyond the element. Only the outline's 6 points are reserved in the layout; the disc
    // overlaps the space around it.
    const QRectF disc(outline.topLeft() - QPointF(badge / 2, badge / 2), QSizeF(badge, badge));
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::mark());
    p.drawEllipse(disc);
    p.setPen(Palette::markText());
    p.setFont(Typo::font({}, 15, QFont::Bold));
    p.drawText(disc, Qt::AlignCenter, QString::number(*n));
}

// Callers add this before and after an element, so a marked one moves 6 points right and down and
// pushes what follows down by 12.
double pad(std::optional<int> n) { return n ? markPad : 0; }
std::optional<int> when(bool on, int n) { return on ? std::optional(n) : std::nullopt; }

}  // namespace

void FakeShot::paint(QPainter& p) const {
    // Has to live for the whole function, because the Palette colours are looked up as the drawing
    // goes along.
    const Appearances::Scope light(false);
    const QRectF whole(QPointF(0, 0), size);
    p.fillRect(whole, Qt::white);

    // Title bar with the three window lights
    const QColor lights[] = {Palette::bad(), Palette::warn(), Palette::ok()};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        p.setBrush(lights[i]);
        p.drawEllipse(QRectF(10 + i * 16, 10, 10, 10));
    }
    const double bodyTop = 31;
    p.fillRect(QRectF(0, 30, size.width(), 1), MockPaint::faded(black, 0.1));

    // Sidebar
    const QRectF side(0, bodyTop, 128, size.height() - bodyTop);
    p.fillRect(side, Palette::sidebarGray());
    double y = bodyTop + 16;
    const QStringList items = {QStringLiteral("通用"), QStringLiteral("账户"), QStringLiteral("通知"), QStringLiteral("隐私")};
    for (const QString& item : items) {
        // Only the third item in variant 3 gets a number; the other items keep their plain
        // position, apart from the shift below it.
        const auto n = when(variant == 3 && item == items[2], 1);
        const Text t{item, Typo::meta(), MockPaint::faded(black, 0.5)};
        const QRectF r(QPointF(16 + pad(n), y + pad(n)), t.size());
        t.draw(p, r.topLeft());
        mark(p, n, r);
        y = r.bottom() + pad(n) + 10;
    }

    // Page
    const double x = 128 + 24, width = size.width() - x - 24;
    y = bodyTop + 24;
    {
        const auto n = when(variant == 1, 1);
        const Text t{QStringLiteral("账户设置"), Typo::font({}, 17, QFont::Bold), black};
        const QRectF r(QPointF(x + pad(n), y + pad(n)), t.size());
        t.draw(p, r.topLeft());
        mark(p, n, r);
        y = r.bottom() + pad(n) + 10;
    }
    {
        const Text t{QStringLiteral("管理你的个人资料和登录方式"), Typo::meta(), MockPaint::faded(black, 0.5)};
        t.draw(p, QPointF(x, y));
        y += t.size().height() + 10;
    }
    for (const QString& label : {QStringLiteral("昵称"), QStringLiteral("邮箱")}) {
        const auto n = when(variant == 2 && label == QStringLiteral("昵称"), 1);
        const Text t{label, Typo::meta(), MockPaint::faded(black, 0.26)};
        // A marked field shrinks to 452 points so that its outline, 6 points out on both sides,
        // spans the same 464 as an unmarked field.
        const QRectF r(x + pad(n), y + pad(n), width - 2 * pad(n), t.size().height() + 16);
        t.draw(p, r.topLeft() + QPointF(8, 8));
        MockPaint::strokeInside(p, r, 8, MockPaint::faded(black, 0.2), 1);
        mark(p, n, r);
        y = r.bottom() + pad(n) + 10;
    }
    {
        // The button is number 2 in both variants, following the title in variant 1 and the
        // nickname field in variant 2.
        const auto n = when(variant == 1 || variant == 2, 2);
        QFont bold = Typo::meta();
        bold.setWeight(QFont::Bold);
        const Text t{QStringLiteral("保存"), bold, Qt::white};
        const QSizeF ts = t.size();
        const QRectF r(x + pad(n), y + pad(n), ts.width() + 40, ts.height() + 12);
        MockPaint::fill(p, MockPaint::rounded(r, 8), Palette::accent());
        t.draw(p, r.topLeft() + QPointF(20, 6));
        mark(p, n, r);
    }
}
