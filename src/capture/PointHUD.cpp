/*
 * Draws the heads-up display and places its child widgets, both from one calculation, layout(),
 * which works out the rectangles from the widget's size and the model. A model change, a resize or
 * a new picker runs sync(), which passes the model's state to the children, moves them and asks
 * for a repaint. paintEvent() calls layout() again instead of using a stored copy, so whatever
 * alters the geometry has to lead to sync(), or the children lag behind the surfaces painted for
 * them. Clicks go the other way, from the children to the model's callbacks.
 */
#include "capture/PointHUD.h"

#include "base/Palette.h"
#include "base/L.h"
#include "capture/HUDControls.h"
#include "capture/HUDPaint.h"
#include "capture/HintModel.h"
#include "capture/OverlayStyle.h"
#include "capture/ShapeSwitch.h"
#include "capture/WaveBars.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace {

QFont bubbleFont() { return OverlayStyle::font(15); }
QFont captionFont() { return OverlayStyle::font(11.5, QFont::Medium); }
constexpr double bubblePadX = 16, bubblePadY = 10, bubbleLineGap = 2, bubbleRadius = 16;
constexpr double captionPadX = 10, captionPadY = 4, micSize = 18, pillGap = 6;

struct Wrapped {
    QStringList lines;
    QList<int> starts;  // where each line begins in the text
};

// A line's extent is settled by setLineWidth, so its text range is read after that call. The lines
// are trimmed for display, but `starts` keeps the untrimmed offsets, which lets a caller cut the
// text there with mid().
Wrapped wrap(const QString& text, const QFont& font, double width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    Wrapped out;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        out.lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
        out.starts.append(line.textStart());
    }
    layout.endLayout();
    return out;
}

QList<double> reversed(QList<double> v) {
    std::reverse(v.begin(), v.end());
    return v;
}

QColor pillColor(bool listening) { return listening ? Palette::hudAccent() : Palette::hudWarn(); }

}  // namespace

PointHUD::PointHUD(HintModel* model, QWidget* parent)
    : QWidget(parent),
      model_(model),
      switch_(new ShapeSwitch(this)),
      controls_(new HUDControls(this)),
      leftBars_(new WaveBars(this)),
      rightBars_(new WaveBars(this)) {
    setFocusPolicy(Qt::NoFocus);
    // The model's callbacks are looked up at click time, so they may be installed after the HUD is
    // built.
    switch_->pick = [this](MarkShape s) { model_->onShape(s); };
    controls_->onUndo = [this] { model_->onUndo(); };
    controls_->onRedo = [this] { model_->onRedo(); };
    controls_->onClear = [this] { model_->onClear(); };
    connect(model_, &HintModel::changed, this, &PointHUD::sync);
    sync();
}

void PointHUD::setOutputLanguagePicker(QWidget* picker) {
    if (picker_) picker_->deleteLater();
    picker_ = picker;
    // setParent makes the HUD the owner and also hides the widget; sync() shows it again if the
    // layout has a place for it.
    if (picker_) picker_->setParent(this);
    sync();
}

// Wraps the tail once to find where the last lines begin, then tries later and later cuts until
// the ellipsis and the rest fit. At width 528 and 3 lines the tail is at most 3 x 529 = 1587
// UTF-16 units, so a text of 2000 is laid out from 413.
QStringList PointHUD::headTruncated(const QString& text, const QFont& font, double width, int lines) {
    // Only the tail can show: lay out no more of it than `lines` lines hold at one pixel a character.
    qsizetype from = std::max<qsizetype>(0, text.size() - qsizetype(lines) * (qsizetype(std::max(width, 0.0)) + 1));
    // A start between the two halves of a surrogate pair would show half a character, so it moves
    // past the pair.
    if (from > 0 && text.at(from).isLowSurrogate()) ++from;
    const QString shown = text.mid(from);
    const Wrapped all = wrap(shown, font, width);
    // No ellipsis when the whole text fits; a text already shortened at `from` gets one even if
    // its tail fits.
    if (from == 0 && all.lines.size() <= lines) return all.lines;
    // Keep the last `lines` lines; cut further while the ellipsis pushes them onto one line more.
    const int first = all.lines.size() > lines ? all.starts[all.lines.size() - lines] : 0;
    // If 5 lines came out and 3 may stay, the first cut is the start of the third line. Each round
    // drops one more unit and wraps afresh, because the ellipsis can shift every break.
    for (int cut = first; cut < shown.size(); ++cut) {
        const Wrapped tail = wrap(QStringLiteral("…") + shown.mid(cut), font, width);
        if (tail.lines.size() <= lines) return tail.lines;
    }
    return {QStringLiteral("…")};
}

// Works from the bottom up, as each part stands on the one below: caption, toolbar row, bubble. In
// a HUD 1000 wide the pill spans 425 to 575 and the capsule starts at 585, with or without a
// picker, so the toolbar does not jump when the picker appears.
PointHUD::Layout PointHUD::layout() const {
    Layout l;
    const double w = width(), h = height(), cx = w / 2;
    const bool picker = model_->outputLanguagePending() || model_->outputLanguageEnabled();
    const double switchWidth = std::max(ShapeSwitch::minimumWidth(), sideFloor);
    l.side = std::max(switchWidth, picker ? sideWithPicker : sideFloor);

    const QFontMetricsF capMetrics(captionFont());
    l.captionText = model_->caption();
    // Rounded up so that the text is not elided over a fraction: an advance of 200.3 gives 201 +
    // 20 = 221, which leaves 201 for the text. Only a caption capped at the HUD's width gets
    // shortened when painted.
    const double capW = std::min(w, std::ceil(capMetrics.horizontalAdvance(l.captionText)) + 2 * captionPadX);
    const double capH = std::ceil(capMetrics.height()) + 2 * captionPadY;
    l.caption = QRectF(cx - capW / 2, h - bottomPadding - capH, capW, capH);

    const QRectF row(cx - pillWidth / 2 - rowSpacing - l.side, l.caption.top() - spacing - pillHeight,
                     2 * l.side + 2 * rowSpacing + pillWidth, pillHeight);
    const double mid = row.center().y();
    l.pill = QRectF(cx - pillWidth / 2, row.top(), pillWidth, pillHeight);
    l.shapeSwitch = QRectF(l.pill.left() - rowSpacing - switchWidth, mid - controlHeight / 2, switchWidth, controlHeight);
    l.controls = QRectF(l.pill.right() + rowSpacing, mid - controlHeight / 2, HUDControls::capsuleWidth, controlHeight);
    if (picker) l.picker = QRectF(l.controls.right() + rowSpacing, mid - controlHeight / 2, pickerWidth, controlHeight);

    // Without heard text, or while the picker is open, the bubble keeps its empty rectangle, which
    // paintEvent() takes as nothing to draw.
    if (!model_->heard().isEmpty() && !model_->outputLanguagePickerOpen()) {
        const QFont font = bubbleFont();
        const QFontMetricsF metrics(font);
        l.bubbleLines = headTruncated(model_->heard(), font, bubbleMaxWidth - 2 * bubblePadX, int(bubbleLines));
        double textW = 0;
        for (const QString& line : l.bubbleLines) textW = std::max(textW, metrics.horizontalAdvance(line));
        const double n = l.bubbleLines.size();
        const double bw = std::min(bubbleMaxWidth, std::ceil(textW) + 2 * bubblePadX);
        const double bh = std::ceil(n * metrics.height() + (n - 1) * bubbleLineGap) + 2 * bubblePadY;
        l.bubble = QRectF(cx - bw / 2, row.top() - spacing - bh, bw, bh);
    }
    return l;
}

void PointHUD::sync() {
    const Layout l = layout();
    switch_->setShape(model_->shape());
    switch_->setSwitchWidth(int(l.shapeSwitch.width()));
    switch_->move(l.shapeSwitch.topLeft().toPoint());
    controls_->setEnabledStates(model_->canUndo(), model_->canRedo());
    controls_->move(l.controls.topLeft().toPoint());
    const QColor k = pillColor(model_->listening());
    setAccessibleDescription(model_->listening() ? L("正在听") : L("麦克风没开"));
    // The left group gets the levels in reverse, so the two groups mirror each other around the
    // microphone.
    leftBars_->set(reversed(model_->levels()), model_->listening(), k);
    rightBars_->set(model_->levels(), model_->listening(), k);
    const double barsY = l.pill.center().y() - WaveBars::groupHeight / 2;
    // Two bar groups with the microphone's width and a gap on either side of it, centred on the
    // pill; paintEvent() draws the symbol at that same centre.
    const double content = 2 * WaveBars::groupWidth + 2 * pillGap + micSize;
    const double left = l.pill.center().x() - content / 2;
    leftBars_->move(QPointF(left, barsY).toPoint());
    rightBars_->move(QPointF(left + content - WaveBars::groupWidth, barsY).toPoint());
    if (picker_) {
        picker_->setVisible(!l.picker.isEmpty());
        if (!l.picker.isEmpty()) picker_->move(l.picker.topLeft().toPoint());
    }
    // Moving the children does not repaint the bubble, pill and caption, which this widget paints
    // itself.
    update();
}

void PointHUD::resizeEvent(QResizeEvent*) { sync(); }

void PointHUD::paintEvent(QPaintEvent*) {
    const Layout l = layout();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    if (!l.bubble.isEmpty()) {
        HUDPaint::surface(p, l.bubble, Palette::hudBack(), bubbleRadius, true);
        const QFont font = bubbleFont();
        const QFontMetricsF metrics(font);
        p.setFont(font);
        p.setPen(Palette::bubbleText());
        // drawText takes the baseline, hence the ascent. The step between lines has to match the
        // height layout() reserved, or the text leaves the bubble.
        double y = l.bubble.top() + bubblePadY + metrics.ascent();
        for (const QString& line : l.bubbleLines) {
            p.drawText(QPointF(l.bubble.left() + bubblePadX, y), line);
            y += metrics.height() + bubbleLineGap;
        }
    }

    // Children paint over their parent, so these surfaces end up behind the switch and the
    // capsule's buttons.
    HUDPaint::surface(p, l.shapeSwitch, Palette::hudBack(), -1, true);
    HUDPaint::surface(p, l.controls, Palette::hudBack(), -1, true);

    HUDPaint::surface(p, l.pill, Palette::hudPill(), -1, true);
    const bool on = model_->listening();
    HUDPaint::symbol(p, on ? "mic.fill" : "mic.slash.fill", l.pill.center(), micSize, pillColor(on));

    HUDPaint::surface(p, l.caption, Palette::hudBack(), -1, false);
    const QFont cap = captionFont();
    p.setFont(cap);
    p.setPen(Palette::caption());
    const QString shown = QFontMetricsF(cap).elidedText(l.captionText, Qt::ElideRight, l.caption.width() - 2 * captionPadX);
    p.drawText(l.caption, Qt::AlignCenter | Qt::TextSingleLine, shown);
}
