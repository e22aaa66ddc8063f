/*
 * Supplies the widgets and the card painting that the settings page and its sections are built
 * from. scrolling() turns a page into a scroller and hands back its column, header() puts the
 * title row into such a column, and label() does the text setup for both wrapping() and header().
 * No state is kept here; whatever is built belongs to its Qt parent.
 */
#include "window/PageParts.h"

#include "base/Palette.h"
#include "base/Typo.h"
#include "ui/Ink.h"
#include "ui/ThinScrollBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace PageParts {
// `parent` may be null when the label is handed on to something that adopts it, as
// SettingsSection::addRow() does.
QLabel* label(const QString& text, const QFont& font, const ModeColor& role, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setFont(font);
    Ink::set(l, role);
    return l;
}

QLabel* wrapping(const QString& text, const QFont& font, const ModeColor& role, QWidget* parent) {
    QLabel* l = label(text, font, role, parent);
    l->setWordWrap(true);
    return l;
}

QLabel* header(QVBoxLayout* column, const QString& title, const QString& note, QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    QFont titleFont = Typo::page();
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, -0.4);
    row->addWidget(label(title, titleFont, Palette::mode::ink(), parent), 0, Qt::AlignBaseline);
    QLabel* noteLabel = label(note, Typo::meta(), Palette::mode::ink2(), parent);
    row->addWidget(noteLabel, 0, Qt::AlignBaseline);
    row->addStretch(1);
    column->addLayout(row);
    return noteLabel;
}

QVBoxLayout* scrolling(QWidget* page, const QMargins& margins, int spacing) {
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroller = new QScrollArea(page);
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ThinScrollBar::install(scroller);
    outer->addWidget(scroller);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(margins);
    column->setSpacing(spacing);
    // The layout has to be on `content` before this call, or the scroll area would not show what
    // is added to the column later.
    scroller->setWidget(content);
    return column;
}

void paintCard(QWidget* widget, const QColor& fill, double radius) {
    QPainter p(widget);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half-pixel inset centres the 1 px pen inside the widget: at a width of 100 the outline
    // runs from 0.5 to 99.5 and covers pixels 0 and 99 in full. Without it half of the border
    // would be clipped.
    shape.addRoundedRect(QRectF(widget->rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.fillPath(shape, fill);
    p.setPen(QPen(Palette::line(), 1));
    p.drawPath(shape);
}

QPushButton* quietButton(const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(Typo::body());
    return b;
}
}
