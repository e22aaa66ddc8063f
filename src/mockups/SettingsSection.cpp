/*
 * Lays out a titled group: the constructor stacks a small semi-bold label over a painted card, and
 * add() appends a row below the earlier ones inside that card.
 */
#include "mockups/SettingsSection.h"

#include "base/Palette.h"
#include "base/Typo.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {
class Card : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Palette::line(), 1));
        p.setBrush(Palette::surface());
        // The half-pixel inset keeps the 1-wide outline inside the widget: on a 100-wide card it
        // runs from 0.5 to 99.5, and without it the outer half of the stroke would be clipped.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
};
}  // namespace

SettingsSection::SettingsSection(const QString& header, QWidget* parent) : QWidget(parent), card_(new Card) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(8);
    auto* title = new QLabel(header);
    QFont font = Typo::meta();
    font.setWeight(QFont::DemiBold);
    title->setFont(font);
    QPalette p = title->palette();
    p.setColor(QPalette::WindowText, Palette::ink2());
    title->setPalette(p);
    title->setContentsMargins(10, 0, 10, 0);
    column->addWidget(title);
    rows_ = new QVBoxLayout(card_);
    rows_->setContentsMargins(12, 10, 12, 10);
    rows_->setSpacing(10);
    column->addWidget(card_);
}

void SettingsSection::add(QWidget* row) { rows_->addWidget(row); }
