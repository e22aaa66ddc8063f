#include "ui/CardShadow.h"

#include <QCoreApplication>
#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
// A rounded card drawn like the workspace card.
class Card : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 22, 22);
        p.fillPath(shape, QColor(0xf4, 0xf0, 0xe8));
        p.setPen(QPen(QColor(0xc8, 0xc0, 0xb4), 1));
        p.drawPath(shape);
    }
};

// The page with the card; `shade` adds the shadow to the card.
QImage picture(const std::function<void(QWidget*)>& shade, qreal ratio) {
    QWidget page;
    page.resize(420, 320);
    QPalette pal = page.palette();
    pal.setColor(QPalette::Window, Qt::white);
    page.setPalette(pal);
    page.setAutoFillBackground(true);
    auto* card = new Card(&page);
    card->setGeometry(50, 40, 300, 220);
    shade(card);
    QImage image((page.size() * ratio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    page.render(&image);
    return image;
}

int largestDifference(const QImage& a, const QImage& b) {
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return most;
}
}

// The kept shadow replaces Qt's drop shadow effect (20 px blur, 4 px down) without changing the picture.
TEST(CardShadow, LooksLikeTheDropShadowItReplaced) {
    const QColor shade(0, 0, 0, 60);
    for (qreal ratio : {1.0, 2.0}) {
        const QImage before = picture([&shade](QWidget* card) {
            auto* effect = new QGraphicsDropShadowEffect;
            effect->setBlurRadius(CardShadow::blur);
            effect->setOffset(0, CardShadow::drop);
            effect->setColor(shade);
            card->setGraphicsEffect(effect);
        }, ratio);
        const QImage after = picture([&shade](QWidget* card) { new CardShadow(card, 22, [shade] { return shade; }); }, ratio);
        ASSERT_EQ(before.size(), after.size());
        EXPECT_LE(largestDifference(before, after), 3) << "ratio " << ratio;
        // Below the card the shadow is really there.
        const QPoint under(int(200 * ratio), int((40 + 220 + 6) * ratio));
        EXPECT_LT(qRed(after.pixel(under)), 250) << "ratio " << ratio;
    }
}

// Behind the card wherever it goes, hidden with it, and gone with it.
TEST(CardShadow, FollowsTheCard) {
    QWidget page, other;
    page.show();
    other.show();
    auto* card = new Card(&page);
    card->show();
    QPointer<CardShadow> shadow = new CardShadow(card, 22, [] { return QColor(0, 0, 0, 60); });
    card->setGeometry(10, 20, 100, 80);
    EXPECT_EQ(shadow->geometry(), CardShadow::around(card->geometry()));
    EXPECT_EQ(shadow->geometry(), QRect(-10, 4, 140, 120));
    card->hide();
    EXPECT_TRUE(shadow->isHidden());
    card->show();
    EXPECT_FALSE(shadow->isHidden());
    card->setParent(&other);
    card->show();
    EXPECT_EQ(shadow->parentWidget(), &other);
    EXPECT_FALSE(shadow->isHidden());
    delete card;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shadow.isNull());
}
