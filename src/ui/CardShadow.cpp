#include "ui/CardShadow.h"

#include <QEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

// Qt's own blur, the one its drop shadow effect uses, so the shadow looks the same.
Q_DECL_IMPORT void qt_blurImage(QPainter* p, QImage& blurImage, qreal radius, bool quality, bool alphaOnly,
                                int transposed = 0);

CardShadow::CardShadow(QWidget* card, double cornerRadius, std::function<QColor()> colour)
    : QWidget(card->parentWidget()), card_(card), radius_(cornerRadius), colourNow_(std::move(colour)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    card->installEventFilter(this);
    connect(card, &QObject::destroyed, this, &QObject::deleteLater);
    follow();
}

QRect CardShadow::around(const QRect& card) {
    return card.united(card.translated(0, drop).adjusted(-blur, -blur, blur, blur));
}

bool CardShadow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == card_) {
        switch (event->type()) {
        case QEvent::ParentChange:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::ZOrderChange: follow(); break;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Behind the card, in its parent, shown while the card is not hidden; never a window of its own.
void CardShadow::follow() {
    if (!card_) return;
    QWidget* parent = card_->parentWidget();
    if (parentWidget() != parent) {
        hide();
        setParent(parent);
    }
    if (!parent) return;
    setGeometry(around(card_->geometry()));
    stackUnder(card_);
    setVisible(!card_->isHidden());
}

void CardShadow::paintEvent(QPaintEvent*) {
    if (!card_) return;
    const QSize card = card_->size();
    QPainter p(this);
    // The pixels drawn into: a render into an image may have more than the screen.
    const QPaintDevice* target = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
    const qreal ratio = target ? target->devicePixelRatio() : devicePixelRatioF();
    const QColor colour = colourNow_();
    if (kept_.isNull() || keptSize_ != card || keptRatio_ != ratio || keptColour_ != colour) {
        keptSize_ = card;
        keptRatio_ = ratio;
        keptColour_ = colour;
        kept_ = render(card, ratio, colour);
    }
    const QPointF at = QPointF(pictureRect(card, ratio).topLeft()) / ratio - QPointF(around(QRect(QPoint(0, 0), card)).topLeft());
    p.drawImage(at, kept_);
}

// The picture in device pixels from the card's top left: the card moved down, grown by the blur.
QRect CardShadow::pictureRect(const QSize& card, qreal ratio) {
    const QRect pixels(QPoint(0, 0), QSizeF(card * ratio).toSize());
    return pixels.united(pixels.translated(0, qRound(drop * ratio)).adjusted(-blur, -blur, blur, blur));
}

// The card's outline moved down, blurred and tinted. The blur counts device pixels, as in Qt's drop
// shadow effect that the cards had before, so on a doubled screen the shadow is half as wide.
QImage CardShadow::render(const QSize& card, qreal ratio, const QColor& colour) const {
    const QRect whole = pictureRect(card, ratio);
    QImage shape(whole.size(), QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        QPainter p(&shape);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(-whole.topLeft() + QPoint(0, qRound(drop * ratio)));
        p.scale(ratio, ratio);
        QPainterPath outline;
        outline.addRoundedRect(QRectF(QPointF(0, 0), card).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
        p.fillPath(outline, Qt::black);
        p.strokePath(outline, QPen(Qt::black, 1));
    }
    QImage blurred(shape.size(), QImage::Format_ARGB32_Premultiplied);
    blurred.fill(Qt::transparent);
    {
        QPainter p(&blurred);
        qt_blurImage(&p, shape, blur, false, true);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(blurred.rect(), colour);
    }
    blurred.setDevicePixelRatio(ratio);
    return blurred;
}
