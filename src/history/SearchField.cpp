#include "history/SearchField.h"

#include "base/L.h"
#include "base/Palette.h"
#include "base/Typo.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace {

constexpr int side = 14;

// The magnifying glass, drawn in the secondary ink; not on the accessibility bus.
class Glass : public QWidget {
public:
    explicit Glass(QWidget* parent) : QWidget(parent) { setFixedSize(side, side); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Palette::ink2(), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawEllipse(QRectF(1.5, 1.5, 8.5, 8.5));
        p.drawLine(QPointF(9, 9), QPointF(12.5, 12.5));
    }
};

// A filled circle with a cross cut out of it.
class ClearButton : public QToolButton {
public:
    explicit ClearButton(QWidget* parent) : QToolButton(parent) {
        setFixedSize(side, side);
        setCursor(Qt::ArrowCursor);
        setAccessibleName(L("清空"));
        setToolTip(L("清空"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath disc;
        disc.addEllipse(box);
        p.fillPath(disc, Palette::ink3());
        const QPointF c = box.center();
        const qreal r = 3;
        p.setPen(QPen(Palette::well(), 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
        p.drawLine(c + QPointF(-r, r), c + QPointF(r, -r));
    }
};

}  // namespace

SearchField::SearchField(const QString& prompt, QWidget* parent)
    : QWidget(parent), field_(new QLineEdit(this)), clear_(new ClearButton(this)) {
    setFixedWidth(220);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 10, 6);
    row->setSpacing(6);
    row->addWidget(new Glass(this));
    field_->setFrame(false);
    field_->setPlaceholderText(prompt);
    field_->setAccessibleName(prompt);
    field_->setFont(Typo::meta());
    field_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    row->addWidget(field_, 1);
    row->addWidget(clear_);
    clear_->hide();
    connect(field_, &QLineEdit::textChanged, this, [this](const QString& text) {
        clear_->setVisible(!text.isEmpty());
        emit textChanged(text);
    });
    connect(clear_, &QToolButton::clicked, this, [this] { field_->clear(); });
}

QString SearchField::text() const { return field_->text(); }

void SearchField::setText(const QString& text) { field_->setText(text); }

void SearchField::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    p.fillPath(shape, Palette::well());
    p.strokePath(shape, QPen(Palette::line(), 1));
}
