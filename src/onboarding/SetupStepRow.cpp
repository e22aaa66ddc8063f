/*
 * Builds one clickable step row from a badge and a title label laid over a button that paints only
 * its own highlight. Number, done and current are fixed at construction and have no setters, so a
 * changed state needs a new row. The click runs the pick function it was given.
 */
#include "onboarding/SetupStepRow.h"

#include "base/L.h"
#include "base/Palette.h"
#include "base/Symbol.h"
#include "base/Typo.h"
#include "ui/Text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace {
// The round badge: the number, or a tick once done.
class Badge : public QWidget {
public:
    Badge(int n, bool done, bool current, QWidget* parent) : QWidget(parent), n_(n), done_(done), current_(current) {
        setFixedSize(22, 22);
        // Lets clicks on the badge fall through to the row, which is the actual button.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Inset by half the 1.5 pen width, so the stroke's outer edge meets the 22 pixel widget at
        // 0 and 22 and is not clipped.
        const QRectF ring = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
        if (done_) {
            p.setPen(Qt::NoPen);
            p.setBrush(Palette::accent());
            p.drawEllipse(QRectF(rect()));
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(done_ || current_ ? Palette::accent() : Palette::lineStrong(), 1.5));
        p.drawEllipse(ring);
        if (done_) {
            // An 11 pixel tick centred in the badge: (22 - 11) / 2 = 5.5. The return keeps the
            // number from being drawn over it.
            Symbol::paint(p, QStringLiteral("checkmark"), QRectF(5.5, 5.5, 11, 11), Palette::onAccent());
            return;
        }
        p.setFont(Typo::monoSmall());
        p.setPen(current_ ? Palette::accentText() : Palette::ink3());
        p.drawText(rect(), Qt::AlignCenter, QString::number(n_));
    }

private:
    int n_;
    bool done_, current_;
};
}

QString SetupStepRow::stateText(bool done) { return done ? L("已完成") : L("未完成"); }

SetupStepRow::SetupStepRow(int n, const OnboardStep& step, bool current, std::function<void()> pick, QWidget* parent)
    : QAbstractButton(parent), n_(n), done_(step.done), current_(current) {
    // paintEvent() does not draw this text; the visible title is the label below.
    setText(step.title);
    setAccessibleName(step.title);
    setAccessibleDescription(stateText(step.done));
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(10);
    row->addWidget(new Badge(n, step.done, current, this), 0, Qt::AlignVCenter);
    QFont font = Typo::meta();
    if (current) font.setWeight(QFont::DemiBold);
    title_ = Text::label(step.title, font, step.done || current ? Palette::mode::ink() : Palette::mode::ink2(), this);
    title_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(title_, 1);
    connect(this, &QAbstractButton::clicked, this, [pick = std::move(pick)] { pick(); });
}

void SetupStepRow::paintEvent(QPaintEvent*) {
    if (!current_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half pixel inset puts the 1 pixel outline on pixel centres and inside the row's bounds.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    p.fillPath(shape, Palette::well());
    p.setPen(QPen(Palette::line(), 1));
    p.drawPath(shape);
}
