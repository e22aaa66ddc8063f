/*
 * Draws the output language button and the panel of choices above it, both from the HintModel. A
 * click on the button flips the model's open state and a click on a choice goes through choose();
 * the model's change signal then runs sync(), which drops the panel, builds a new one if it should
 * be open, and repaints the button. The panel belongs to the button's parent, so the button itself
 * has to move, hide and delete it.
 */
#include "capture/OutputLanguagePicker.h"

#include "base/L.h"
#include "base/Palette.h"
#include "base/Typo.h"
#include "capture/HUDPaint.h"
#include "capture/HintModel.h"
#include "capture/OverlayStyle.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
QFont controlFont() { return OverlayStyle::font(12, QFont::Medium); }
QFont choiceFont() { return OverlayStyle::font(12); }
QFont smallFont(QFont::Weight w = QFont::Normal) {
    QFont f = Typo::small();
    f.setWeight(w);
    return f;
}

// "globe", "chevron.up" and "checkmark", drawn in a square of `size` around `c`.
void drawSymbol(QPainter& p, const QString& name, QPointF c, double size, const QColor& color) {
    p.save();
    QPen pen(color, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const double r = size / 2;
    if (name == QLatin1String("globe")) {
        p.drawEllipse(c, r, r);
        p.drawEllipse(c, r * 0.45, r);
        p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
    } else if (name == QLatin1String("chevron.up")) {
        p.drawPolyline(QPolygonF{{c.x() - r * 0.6, c.y() + r * 0.3}, {c.x(), c.y() - r * 0.3}, {c.x() + r * 0.6, c.y() + r * 0.3}});
    } else {
        // The name is not tested here: anything but the two names above is drawn as the check
        // mark.
        p.drawPolyline(QPolygonF{{c.x() - r * 0.6, c.y()}, {c.x() - r * 0.15, c.y() + r * 0.45}, {c.x() + r * 0.65, c.y() - r * 0.5}});
    }
    p.restore();
}

// One language in the panel: its title, a check mark when it is the current one.
class Choice : public QAbstractButton {
public:
    Choice(Lang lang, bool current, QWidget* parent) : QAbstractButton(parent), lang_(lang) {
        setObjectName(QStringLiteral("output-language-") + lang.rawValue());
        setAccessibleName(lang.title());
        setCheckable(true);
        setChecked(current);  // read as the selected choice
        setFocusPolicy(Qt::NoFocus);
        setFixedHeight(28);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect());
        if (isChecked()) {
            QPainterPath path;
            path.addRoundedRect(r, 8, 8);
            p.fillPath(path, Palette::hudPick());
        }
        p.setFont(choiceFont());
        p.setPen(Palette::caption());
        // The check mark's square is 10 wide and centred 12 from the right edge, so it reaches 17
        // inwards; keeping 22 free leaves 5 between it and the title.
        const QRectF text = r.adjusted(6, 0, isChecked() ? -22 : -6, 0);
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   QFontMetricsF(choiceFont()).elidedText(lang_.title(), Qt::ElideRight, text.width()));
        if (isChecked()) drawSymbol(p, QStringLiteral("checkmark"), QPointF(r.right() - 6 - 6, r.center().y()), 10, Palette::caption());
    }
    // The base class would flip the check on a click, before the model has taken the choice.
    void nextCheckState() override {}  // the model decides what is checked

private:
    Lang lang_;
};

// The open list: heading, note and the grid of offered languages, two per row.
class Panel : public HUDHitRegionView {
public:
    Panel(OutputLanguagePicker* picker, HintModel* model, QWidget* parent) : HUDHitRegionView(parent) {
        setObjectName(QStringLiteral("output-language-panel"));
        setFixedWidth(OutputLanguagePicker::panelWidth);
        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(16, 16, 16, 16);
        box->setSpacing(8);
        box->addWidget(label(L("本次输出语言"), smallFont(QFont::DemiBold)));
        box->addWidget(label(L("仅本次有效，默认跟随 App 语言"), smallFont()));
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(4);
        const QList<Lang>& langs = model->outputLanguages();
        for (qsizetype i = 0; i < langs.size(); ++i) {
            auto* c = new Choice(langs[i], langs[i] == model->outputLanguage(), this);
            // The language is copied into the lambda, which outlives this loop, and the picker as
            // context ends the connection when it is destroyed.
            QObject::connect(c, &QAbstractButton::clicked, picker, [picker, lang = langs[i]] { picker->choose(lang); });
            // Filled row by row: index 3 lands in row 1, column 1.
            grid->addWidget(c, int(i / 2), int(i % 2));
        }
        box->addLayout(grid);
        // Settles the height now, because placePanel() needs it before the panel is first shown.
        adjustSize();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        HUDPaint::surface(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Palette::hudBack(), 16, false);
    }

private:
    QLabel* label(const QString& text, const QFont& font) {
        auto* l = new QLabel(text, this);
        l->setFont(font);
        l->setWordWrap(true);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, Palette::caption());
        l->setPalette(pal);
        // Mouse events and childAt() pass over the labels, so a point on the heading or the note
        // finds the panel itself.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        return l;
    }
};
}

OutputLanguagePicker::OutputLanguagePicker(HintModel* model, QWidget* parent) : HUDHitRegionView(parent), model_(model) {
    setObjectName(QStringLiteral("output-language-toggle"));
    setFixedSize(buttonWidth, buttonHeight);
    setToolTip(L("本次输出语言"));
    setAccessibleName(L("本次输出语言"));
    setCursor(Qt::ArrowCursor);
    connect(model_, &HintModel::outputLanguageChanged, this, &OutputLanguagePicker::sync);
    // Sets the accessible description at once. No panel can open yet, since a widget under
    // construction is not visible; the Show event runs sync() again.
    sync();
}

// The panel is a child of the parent widget, not of this button, so it would outlive the button.
// If the parent has already destroyed it, the QPointer is null and the delete does nothing.
OutputLanguagePicker::~OutputLanguagePicker() { delete panel_; }

QWidget* OutputLanguagePicker::panel() const { return panel_; }

void OutputLanguagePicker::sync() {
    setAccessibleDescription(model_->outputLanguage().title());
    // Any change of language, offer or open state rebuilds the panel, so the checked choice and the
    // list always match the model.
    dropPanel();
    // A panel needs a parent to lie in and a visible button to belong to. When the button is
    // hidden, the open state stays in the model, so showing the button again brings the panel
    // back.
    if (model_->outputLanguagePickerOpen() && parentWidget() && isVisible()) {
        panel_ = new Panel(this, model_, parentWidget());
        placePanel();
        panel_->show();
        panel_->raise();
    }
    update();
}

void OutputLanguagePicker::dropPanel() {
    // The panel may be the sender of the click that got here: it goes once the click is over.
    if (!panel_) return;
    panel_->hide();
    panel_->deleteLater();
    // Cleared by hand because the QPointer would point at the old panel until the deferred delete,
    // and panel() would go on returning it.
    panel_ = nullptr;
}

void OutputLanguagePicker::placePanel() {
    if (!panel_) return;
    // Bottom-trailing corner on the button's, then lifted: it opens upwards, 10 above the button.
    const QPoint bottomRight = geometry().bottomRight() + QPoint(1, 1) - QPoint(0, lift);
    // QRect::bottomRight() lies one pixel inside the true corner, hence the added (1, 1). For a
    // button at (300, 200) the corner is (428, 230), lifted to (428, 190): the panel's left edge
    // is at 168 and its bottom edge 10 above the button's top.
    panel_->move(bottomRight - QPoint(panel_->width(), panel_->height()));
}

bool OutputLanguagePicker::event(QEvent* e) {
    const bool handled = HUDHitRegionView::event(e);
    // As a sibling, the panel does not follow the button by itself. A move only shifts it, while
    // Show and ParentChange alter what sync() tests, so they rebuild it in the right parent.
    switch (e->type()) {
    case QEvent::Move: placePanel(); break;
    case QEvent::Show:
    case QEvent::ParentChange: sync(); break;
    case QEvent::Hide: dropPanel(); break;
    default: break;
    }
    return handled;
}

void OutputLanguagePicker::mouseReleaseEvent(QMouseEvent* e) {
    HUDHitRegionView::mouseReleaseEvent(e);
    // Releasing outside the button cancels the click.
    if (e->button() != Qt::LeftButton || !rect().contains(e->position().toPoint())) return;
    if (!model_->outputLanguageEnabled()) return;
    model_->setOutputLanguagePickerOpen(!model_->outputLanguagePickerOpen());
}

// The model holds the pick and the closed state before onOutputLanguage runs, so a handler that
// calls apply() can put the former language back without this method overwriting it. Picking the
// current language still closes the panel and is still reported.
void OutputLanguagePicker::choose(Lang language) {
    if (model_->outputLanguage() != language) model_->setOutputLanguage(language);
    model_->setOutputLanguagePickerOpen(false);
    model_->onOutputLanguage(language);
}

bool OutputLanguagePicker::apply(HintModel& model, CaptureStream& stream, Lang chosen, Lang inForce) {
    if (stream.setOutputLanguage(chosen.rawValue())) return true;
    // Only a refusal writes to the model; on acceptance it is left as choose() set it.
    model.setOutputLanguage(inForce);
    return false;
}

void OutputLanguagePicker::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!model_->outputLanguageEnabled()) p.setOpacity(0.45);
    HUDPaint::surface(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Palette::hudBack(), -1, false);
    const QColor ink = Palette::caption();
    const QFont font = controlFont();
    const QString title = model_->outputLanguage().title();
    // globe, 6, title, 6, chevron; the title shrinks to 80 % before it is cut.
    constexpr double symbol = 12, gap = 6;
    // 128 - 20 - 24 - 12 leaves 72 pixels for the title.
    const double room = width() - 2 * 10 - 2 * symbol - 2 * gap;
    QFont f = font;
    const double natural = QFontMetricsF(f).horizontalAdvance(title);
    // A title 80 wide gives a factor of 0.9, so 12 px becomes 11. One 120 wide would need 0.6, is
    // held at 0.8 and gets 10 px; what still does not fit is elided below.
    if (natural > room) f.setPixelSize(qMax(1, qRound(font.pixelSize() * qMax(0.8, room / natural))));
    // Measured again with the final font, and capped because rounding or the 80 % limit can leave
    // it wider than the room.
    const double textW = qMin(room, QFontMetricsF(f).horizontalAdvance(title));
    const double total = symbol + gap + textW + gap + symbol;
    // The symbols and title are centred as one group: a title 40 wide makes a total of 76, so
    // drawing starts at x = 26.
    double x = (width() - total) / 2;
    const double cy = height() / 2.0;
    drawSymbol(p, QStringLiteral("globe"), QPointF(x + symbol / 2, cy), symbol, ink);
    x += symbol + gap;
    p.setFont(f);
    p.setPen(ink);
    p.drawText(QRectF(x, 0, textW, height()), Qt::AlignCenter | Qt::TextSingleLine,
               QFontMetricsF(f).elidedText(title, Qt::ElideRight, textW));
    x += textW + gap;
    drawSymbol(p, QStringLiteral("chevron.up"), QPointF(x + symbol / 2, cy), symbol * 0.8, ink);
}
