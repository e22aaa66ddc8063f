/*
 * Builds the small widgets and texts that the mock designs are composed of. Painted parts wrap a
 * closure in a MockWidget and draw through MockPaint when the widget paints; the others are
 * ordinary Qt widgets coloured through their palette. Widgets are returned without a parent, so
 * the caller must place them in a layout or parent that will own them.
 */
#include "mockups/MockParts.h"

#include "base/Palette.h"
#include "base/Typo.h"
#include "history/Greeting.h"
#include "history/SearchField.h"
#include "mockups/MockImage.h"
#include "mockups/MockPaint.h"
#include "ui/ThinScrollBar.h"

#include <QLineEdit>
#include <QLocale>
#include <QScrollBar>

namespace MockParts {

QLabel* text(const QString& s, const QFont& font, const QColor& colour) {
    auto* label = new QLabel(s);
    // Captured text may contain markup characters; plain text format shows them literally.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    return label;
}

MockWidget* symbol(const QString& name, double side, const QColor& colour) {
    // The closure runs at paint time, long after this call returns, so it captures copies.
    return new MockWidget(QSizeF(side, side), [=](QPainter& p) { MockPaint::symbol(p, name, QRectF(0, 0, side, side), colour); });
}

MockWidget* segmented(const QStringList& segments, int selected, double width) {
    const double height = 24;
    return new MockWidget(QSizeF(width, height), [=](QPainter& p) {
        const QRectF whole(0, 0, width, height);
        MockPaint::fill(p, MockPaint::rounded(whole, 7), Palette::hover());
        // An empty list would otherwise divide by zero.
        const double each = width / std::max<qsizetype>(1, segments.size());
        for (int i = 0; i < segments.size(); ++i) {
            const QRectF cell(i * each, 0, each, height);
            if (i == selected) {
                const QRectF raised = cell.adjusted(2, 2, -2, -2);
                MockPaint::shadowed(p, cell.adjusted(-4, -4, 4, 6), {Palette::cardShadow(), 2, QPointF(0, 1)},
                                    [&](QPainter& q) { MockPaint::fill(q, MockPaint::rounded(raised, 5), Palette::surface()); });
            } else if (i > 0 && i - 1 != selected) {
                p.fillRect(QRectF(cell.left() - 0.5, 6, 1, height - 12), Palette::line());
            }
            p.setPen(i == selected ? Palette::ink() : Palette::ink2());
            QFont font = Typo::meta();
            if (i == selected) font.setWeight(QFont::Medium);
            p.setFont(font);
            p.drawText(cell, Qt::AlignCenter, segments[i]);
        }
    });
}

QWidget* rule(Qt::Orientation orientation) {
    auto* line = new QWidget;
    // Only the thickness is fixed; the length is left to the layout.
    if (orientation == Qt::Horizontal) line->setFixedHeight(1);
    else line->setFixedWidth(1);
    fillBehind(line, Palette::line());
    return line;
}

MockWidget* image(const std::optional<QString>& url, QSizeF size, double radius) {
    const MockImage tile{url, size, radius};
    return new MockWidget(size, [tile](QPainter& p) { tile.paint(p, QPointF(0, 0)); });
}

QString clock(const QDateTime& date, const QLocale& locale) {
    const QString format = locale.timeFormat(QLocale::ShortFormat);
    const bool twelve = format.contains(QLatin1Char('a'), Qt::CaseInsensitive);
    int hour = date.time().hour();
    // On a 12-hour clock, 0 and 12 both become 12 and 13 becomes 1, so 13:05 reads 01:05.
    if (twelve) hour = hour % 12 == 0 ? 12 : hour % 12;
    return QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(date.time().minute(), 2, 10, QLatin1Char('0'));
}

QString dayWithoutToday(const QDate& date) {
    // Labels that lack the prefix pass through unchanged.
    return Greeting::day(date).remove(QStringLiteral("今天 · "));
}

void fillBehind(QWidget* widget, const QColor& colour) {
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, colour);
    widget->setPalette(p);
    // Without this flag a child widget does not paint its Window colour.
    widget->setAutoFillBackground(true);
}

QScrollArea* scrollArea() {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ThinScrollBar::install(scroll);
    return scroll;
}

QWidget* search(const QString& prompt) {
    auto* field = new SearchField(prompt);
    // Both the inner line edit and its container can take focus, so both are switched off.
    field->field()->setFocusPolicy(Qt::NoFocus);
    field->setFocusPolicy(Qt::NoFocus);
    return field;
}

QFont title2(QFont::Weight weight) { return Typo::font({}, 17, weight); }
QFont title3(QFont::Weight weight) { return Typo::font({}, 15, weight); }

}  // namespace MockParts
