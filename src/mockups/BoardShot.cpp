/*
 * Lays out and draws the sample settings page together with its numbered marks. One routine,
 * `walk`, serves both uses: `geometry` runs it without a painter to collect rectangles, and
 * `paint` runs it with one, so measured and drawn positions come from the same arithmetic. A
 * running `y` moves down the page, and a marked element takes extra room that pushes what follows
 * it further down.
 */
#include "mockups/BoardShot.h"

#include "mockups/BoardBadge.h"
#include "mockups/BoardPalette.h"
#include "mockups/MockPaint.h"

using MockPaint::sys;

namespace P = BoardPalette;
using MockPaint::Text;

void boardMark(QPainter& p, std::optional<int> n, const Brand& brand, const QRectF& element) {
    if (!n) return;
    const QRectF outline = element.adjusted(-boardMarkPad, -boardMarkPad, boardMarkPad, boardMarkPad);
    MockPaint::strokeInside(p, outline, brand.rowRadius, brand.accent, 2.5);
    // The badge is moved back by 12, half of its 24, so that it centres on the outline's corner.
    BoardBadge{*n, brand, 24}.paint(p, outline.topLeft() - QPointF(12, 12));
}

// The brand is held by reference and must outlive the page, while the copy text is stored in the
// page itself.
BoardShot::BoardShot(const Brand& b, int v, int s) : brand(b), variant(v), shown(s), c(BoardCopy::current()) {}

BoardShot::Geometry BoardShot::geometry() const { return walk(nullptr); }

void BoardShot::paint(QPainter& p) const { walk(&p); }

namespace {
// Room kept on each side of a marked element, equal to the outline's distance, so the outline does
// not run into its neighbours.
double pad(std::optional<int> n) { return n ? boardMarkPad : 0; }
}  // namespace

// Lays the page out from the top; draws it as it goes when `p` is set.
BoardShot::Geometry BoardShot::walk(QPainter* p) const {
    Geometry g;
    // Records the mark even when only measuring. When painting, it must be called after the
    // element is drawn so that the outline and badge lie on top.
    auto mark = [&](std::optional<int> n, const QString& element, const QRectF& r) {
        if (!n) return;
        g.marks.append({*n, element});
        if (p) boardMark(*p, n, brand, r);
    };
    if (p) {
        p->fillRect(QRectF(QPointF(0, 0), size), P::shotBase());
        p->fillRect(QRectF(0, 0, 168, size.height()), P::shotWell());
    }

    // Sidebar
    double y = 20;
    for (int i = 0; i < c.side.size(); ++i) {
        const QString& e = c.side[i];
        const bool picked = e == c.picked;
        // The size test comes first because `side[2]` needs three entries. Variant 3 shows its
        // single mark whatever `shown` is.
        const std::optional<int> n = (variant == 3 && c.side.size() >= 3 && e == c.side[2]) ? std::optional(1) : std::nullopt;
        const Text t{e, sys(13, picked ? QFont::DemiBold : QFont::Normal), picked ? P::shotInk() : P::shotSoft()};
        const QSizeF ts = t.size();
        const QRectF row(20 + pad(n), y + pad(n), ts.width() + 16, ts.height() + 8);
        if (p) {
            if (picked) MockPaint::fill(*p, MockPaint::rounded(row, 8), P::shotField());
            t.draw(*p, row.topLeft() + QPointF(8, 4));
        }
        if (n) g.side3 = row;
        mark(n, QStringLiteral("side3"), row);
        // A mark adds 12 points to the row's share of the column, 6 above and 6 below, before the
        // usual gap of 10.
        y += row.height() + 2 * pad(n) + 10;
    }

    // Content column
    const double x = 200, right = 688;
    y = 32;
    {
        // Variant 2 marks the title regardless of `shown`; only its second mark, on the save
        // button, waits for `shown` to reach 2.
        const std::optional<int> n = variant == 2 ? std::optional(1) : std::nullopt;
        const Text t{c.title, sys(22, QFont::Bold), P::shotInk()};
        g.title = QRectF(QPointF(x + pad(n), y + pad(n)), t.size());
        if (p) t.draw(*p, g.title.topLeft());
        mark(n, QStringLiteral("title"), g.title);
        y += g.title.height() + 2 * pad(n) + 12;
    }
    {
        const Text t{c.subtitle, sys(13), P::shotSoft()};
        if (p) t.draw(*p, QPointF(x, y));
        y += t.size().height() + 12;
    }
    {
        const Text a{c.avatar, sys(13, QFont::Medium), P::shotInk()};
        const Text h{c.avatarHint, sys(11), P::shotSoft()};
        const double stack = a.size().height() + 4 + h.size().height();
        // The row is as tall as the larger of the avatar and the two text lines, and both are
        // centred in it, so large text cannot overlap the next row.
        const double rowH = std::max(52.0, stack);
        if (p) {
            p->save();
            p->setPen(Qt::NoPen);
            p->setBrush(P::shotAvatar());
            p->drawEllipse(QRectF(x, y + (rowH - 52) / 2, 52, 52));
            p->restore();
            a.draw(*p, QPointF(x + 64, y + (rowH - stack) / 2));
            h.draw(*p, QPointF(x + 64, y + (rowH - stack) / 2 + a.size().height() + 4));
        }
        y += rowH + 12;
    }
    // A label over a one-line field 300 points wide.
    auto input = [&](const QString& label, const QString& value, std::optional<int> n, const QString& element) {
        const Text l{label, sys(11, QFont::Medium), P::shotSoft()};
        const Text v{value, sys(13), P::shotInk()};
        const double fieldH = v.size().height() + 16;
        // Covers label and field together, so a mark encloses both. The shared `y` moves on below,
        // which means the order of the calls is the order on the page.
        const QRectF whole(x + pad(n), y + pad(n), 300, l.size().height() + 4 + fieldH);
        if (p) {
            l.draw(*p, whole.topLeft());
            const QRectF field(whole.left(), whole.top() + l.size().height() + 4, 300, fieldH);
            v.draw(*p, field.topLeft() + QPointF(10, 8));
            MockPaint::strokeInside(*p, field, 8, P::shotField(), 1);
        }
        mark(n, element, whole);
        y += whole.height() + 2 * pad(n) + 12;
        return whole;
    };
    g.nameField = input(c.nameLabel, c.name, (variant == 1 && shown >= 1) ? std::optional(1) : std::nullopt, QStringLiteral("name"));
    // The email field passes no number, so its empty element name never reaches the list of marks.
    g.emailField = input(c.emailLabel, c.email, std::nullopt, QString());
    {
        const std::optional<int> n = ((variant == 1 || variant == 2) && shown >= 2) ? std::optional(2) : std::nullopt;
        const Text t{c.save, sys(13, QFont::DemiBold), P::shotBase()};
        const QSizeF ts = t.size();
        // Placed from the right edge: unmarked it ends at 688, marked it ends at 682 so that the
        // outline ends at 688.
        g.save = QRectF(right - pad(n) - ts.width() - 40, y + pad(n), ts.width() + 40, ts.height() + 16);
        if (p) {
            MockPaint::fill(*p, MockPaint::rounded(g.save, 8), P::shotInk());
            t.draw(*p, g.save.topLeft() + QPointF(20, 8));
        }
        mark(n, QStringLiteral("save"), g.save);
    }
    return g;
}
