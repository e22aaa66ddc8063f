/*
 * Lays out one learned correction as a row and paints its rounded background. The row keeps a copy
 * of the item for its owner to read, but changes no stored correction itself: the delete button
 * just runs the callback given to the constructor, and whoever supplied it has to update the list.
 */
#include "window/FixRow.h"

#include "base/L.h"
#include "base/Palette.h"
#include "base/Typo.h"
#include "window/PageParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace {
// A small bin, drawn rather than taken from the desktop's icon theme.
QIcon trashIcon() {
    QPixmap pixmap(32, 32);
    // 32 pixels at ratio 2 make a 16 by 16 drawing area, which is what the coordinates below are
    // measured in.
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The colour is fixed into the pixmap here, at the moment the icon is drawn.
    p.setPen(QPen(Palette::ink2(), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(3, 4.5), QPointF(13, 4.5));
    p.drawLine(QPointF(6.5, 4.5), QPointF(6.5, 2.8));
    p.drawLine(QPointF(6.5, 2.8), QPointF(9.5, 2.8));
    p.drawLine(QPointF(9.5, 2.8), QPointF(9.5, 4.5));
    // The outline runs down the left side, along the bottom and up the right. It stays open at the
    // top, where the lid line at 4.5 already closes it.
    QPainterPath bin;
    bin.moveTo(4.3, 4.5);
    bin.lineTo(5, 13.5);
    bin.lineTo(11, 13.5);
    bin.lineTo(11.7, 4.5);
    p.drawPath(bin);
    p.drawLine(QPointF(7, 7), QPointF(7, 11.3));
    p.drawLine(QPointF(9, 7), QPointF(9, 11.3));
    return QIcon(pixmap);
}
}  // namespace

FixRow::FixRow(const Corrections::Item& item, const QString& note, bool dimmed, std::function<void()> remove,
               QWidget* parent)
    : QWidget(parent), item_(item) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 10, 6);
    row->setSpacing(8);
    QFont struck = Typo::body();
    struck.setStrikeOut(true);
    QFont bold = Typo::body();
    bold.setBold(true);
    // Dimming touches the corrected word alone; the other labels have the same colours either way.
    const ModeColor& strong = dimmed ? Palette::mode::ink2() : Palette::mode::ink();
    row->addWidget(PageParts::label(item.wrong, struck, Palette::mode::ink2(), this));
    QLabel* arrow = PageParts::label(QStringLiteral("→"), Typo::small(), Palette::mode::ink3(), this);
    arrow->setAccessibleName(QString());
    row->addWidget(arrow);
    row->addWidget(PageParts::label(item.right, bold, strong, this));
    row->addWidget(PageParts::label(note, Typo::small(), Palette::mode::ink3(), this));
    // The stretch takes the spare width, which keeps the button at the right edge whatever the
    // length of the words.
    row->addStretch(1);
    remove_ = new QToolButton(this);
    remove_->setIcon(trashIcon());
    remove_->setAutoRaise(true);
    remove_->setCursor(Qt::PointingHandCursor);
    // Not displayed, since the button style is icon only.
    remove_->setText(L("删掉"));
    remove_->setAccessibleName(L("删掉"));
    remove_->setToolTip(L("删掉这条, 以后同样的改动也不再学"));
    remove_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The callback is moved into the connection and lives as long as the button does.
    connect(remove_, &QToolButton::clicked, this, [remove = std::move(remove)] { remove(); });
    row->addWidget(remove_);
    setAccessibleName(L("%@ 改成 %@，%@", item.wrong, item.right, note));
}

void FixRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 8, 8);
    // Only the rounded shape is filled, so the parent's background shows at the corners.
    p.fillPath(shape, Palette::well());
}
