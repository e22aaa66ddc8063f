#include "ui/PrimaryButton.h"

#include "base/Palette.h"
#include "ui/BusyIndicator.h"
#include "ui/ButtonFace.h"

#include <QPainter>

namespace {
constexpr int indicatorSide = 14, indicatorGap = 8;
}

PrimaryButton::PrimaryButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    indicator_ = new BusyIndicator(this);
    indicator_->setAttribute(Qt::WA_TransparentForMouseEvents);
    indicator_->hide();
}

int PrimaryButton::lead() const { return busy_ ? indicatorSide + indicatorGap : 0; }

void PrimaryButton::setBusy(bool on) {
    if (busy_ == on) return;
    busy_ = on;
    QPalette p = indicator_->palette();
    p.setColor(QPalette::WindowText, Palette::onAccent());
    indicator_->setPalette(p);
    indicator_->setRunning(on);
    indicator_->setVisible(on);
    placeIndicator();
    updateGeometry();
    update();
}

QSize PrimaryButton::sizeHint() const { return ButtonFace::size(text(), lead()); }

void PrimaryButton::placeIndicator() {
    const int textWidth = QFontMetrics(ButtonFace::font()).horizontalAdvance(text());
    const int left = (width() - textWidth - lead()) / 2;
    indicator_->setGeometry(left, (height() - indicatorSide) / 2, indicatorSide, indicatorSide);
}

void PrimaryButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    placeIndicator();
}

void PrimaryButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QColor border = Palette::onAccent();
    border.setAlphaF(0.1f);
    ButtonFace::paint(p, *this, {Palette::accent(), border, Palette::onAccent()}, lead());
}
