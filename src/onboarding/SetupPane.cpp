/*
 * Runs the setup stage as a loop between the measured flags and two columns that are rebuilt
 * whole. Showing the pane starts a measurement and a repeating timer; changes of the flags or of
 * the onboarding model arrive in flagsChanged(), which settles the picked step and then calls
 * rebuild(). Both columns stay empty until a first measurement exists, so the default all-good
 * flags never appear as a finished setup. The step list is computed afresh for each use, and only
 * its done states are kept, for comparison.
 */
#include "onboarding/SetupPane.h"

#include "base/L.h"
#include "base/Palette.h"
#include "base/Symbol.h"
#include "base/Typo.h"
#include "onboarding/PaneSplit.h"
#include "onboarding/FeatureTour.h"
#include "onboarding/FlowKey.h"
#include "onboarding/OnboardingModel.h"
#include "ui/Ink.h"
#include "ui/PrimaryButton.h"
#include "onboarding/Setup.h"
#include "onboarding/SetupStepRow.h"
#include "onboarding/SetupStrip.h"
#include "ui/Text.h"
#include "ui/TitleThenIcon.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QFont title28() { return Text::tracked(Typo::font(QStringLiteral("Geist"), 28, QFont::DemiBold), -0.56); }

// Empties a layout whose items are direct widgets. Deletion is deferred because a rebuild can
// start from a click on one of these very widgets, and deleting the sender inside its own signal
// would crash. Hiding comes first so the old content does not linger beside the new until the
// event loop deletes it.
void clear(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

// The right column's content takes the column's whole height and shares it out itself: its wrapped
// texts get all the lines they need and the compact tour gives up height, instead of the stack being
// sized to its preferred height and cut at the window's bottom edge.
class DetailBox : public QWidget {
public:
    // The default would ask the box's layout, which answers true as soon as it holds a wrapped
    // label.
    bool hasHeightForWidth() const override { return false; }
};

// "已完成" with a filled tick before it, in the accent text colour.
class DoneLabel : public QWidget {
public:
    explicit DoneLabel(QWidget* parent) : QWidget(parent) {
        QFont f = Typo::meta();
        f.setWeight(QFont::Medium);
        setFont(f);
        setAccessibleName(L("已完成"));
    }
    QSize sizeHint() const override {
        const QFontMetrics fm(font());
        // The same measures as in paintEvent(): a square tick as high as the font, a gap of 6,
        // then the text. With a font height of 16 the text starts at 22 and the hint is 20 high,
        // leaving 2 above and below the tick.
        return {fm.height() + 6 + fm.horizontalAdvance(L("已完成")), fm.height() + 4};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QFontMetrics fm(font());
        const double side = fm.height();
        Symbol::paint(p, QStringLiteral("checkmark.circle.fill"), QRectF(0, (height() - side) / 2, side, side), Palette::accentText());
        p.setPen(Palette::accentText());
        p.drawText(QRectF(side + 6, 0, width() - side - 6, height()), Qt::AlignVCenter | Qt::AlignLeft, L("已完成"));
    }
};
}

SetupPane::SetupPane(OnboardingModel& model, Setup& setup, Ports ports, std::optional<ProductDemoView::Look> fixed, QWidget* parent)
    : QWidget(parent), model_(model), setup_(setup), ports_(std::move(ports)), fixed_(std::move(fixed)) {
    const PaneSplit split = PaneSplit::make(this, 12);
    QWidget* left = split.left;
    QVBoxLayout* column = split.column;
    column->addSpacing(20 - 12);
    QFont heading = Text::tracked(Typo::font(QStringLiteral("Geist"), 20, QFont::DemiBold), -0.4);
    column->addWidget(Text::label(L("还差几步就能用"), heading, Palette::mode::ink(), left));
    rows_ = new QVBoxLayout;
    rows_->setSpacing(4);
    column->addLayout(rows_);
    column->addStretch(1);
    // The control is optional twice over: the port may be empty, and the function may return null.
    if (ports_.loginItem)
        if (QWidget* item = ports_.loginItem(left)) column->addWidget(item);
    auto* skip = new QPushButton(L("跳过，以后在设置里做"), left);
    skip->setFlat(true);
    skip->setFont(Typo::small());
    skip->setCursor(Qt::PointingHandCursor);
    Ink::style(skip, [] {
        return QStringLiteral("QPushButton { border: none; background: transparent; color: %1; padding: 2px; text-align: left; }")
            .arg(Palette::ink3().name());
    });
    connect(skip, &QPushButton::clicked, this, [this] { ports_.finish(); });
    column->addWidget(skip, 0, Qt::AlignLeft);

    right_ = new QVBoxLayout(split.right);
    right_->setContentsMargins(40, 40 + 52, 40, 40);
    right_->setSpacing(0);

    refresh_.setInterval(refreshMs);
    connect(&refresh_, &QTimer::timeout, &setup_, [this] { setup_.refresh(); });
    connect(&setup_, &Setup::changed, this, &SetupPane::flagsChanged);
    // Until the first measurement lands the flags only read all good: show the steps once it has.
    connect(&setup_, &Setup::refreshed, this, [this] {
        // A first measurement that equals the defaults changes no flag, so changed() stays silent
        // and this signal alone can end the blank state. Once rebuild() has noted a measurement,
        // later landings do nothing here.
        if (!measuredShown_) flagsChanged();
    });
    connect(&model_, &OnboardingModel::changed, this, &SetupPane::flagsChanged);
    // Seeds the comparison in flagsChanged(); an empty list would make the first call look like a
    // change and touch the user's pick.
    for (const OnboardStep& s : steps()) done_ << s.done;
    rebuild();
}

QList<OnboardStep> SetupPane::steps() const { return OnboardStep::all(setup_, model_.tried()); }

std::optional<int> SetupPane::current() const { return OnboardStep::current(steps(), model_.picked()); }

void SetupPane::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Measures at once, since the timer first fires only after a full interval of 1500 ms.
    setup_.refresh();
    refresh_.start();
}

void SetupPane::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    refresh_.stop();
}

void SetupPane::flagsChanged() {
    const QList<OnboardStep> list = steps();
    QList<bool> done;
    for (const OnboardStep& s : list) done << s.done;
    if (done != done_) {
        // Stored before setPicked(), because a signal from the model leads back into this method:
        // the nested call then finds no difference and does not pick again.
        done_ = done;
        // Granting the picked step moves the user on by itself.
        model_.setPicked(OnboardStep::keptPick(list, model_.picked()));
    }
    rebuild();
}

// Rebuilds both columns from one step list, so the highlighted row and the detail agree. No
// current step means the closing page is shown instead.
void SetupPane::rebuild() {
    clear(rows_);
    clear(right_);
    measuredShown_ = setup_.measured();
    if (!measuredShown_) return;
    const QList<OnboardStep> list = steps();
    const std::optional<int> now = OnboardStep::current(list, model_.picked());
    for (int i = 0; i < list.size(); ++i) {
        // Copied for the click handler, which runs long after this list is gone.
        const QString id = list[i].id;
        rows_->addWidget(new SetupStepRow(i + 1, list[i], now == i, [this, id] { model_.setPicked(id); }, rows_->parentWidget()));
    }
    QWidget* content = now ? detail(list[*now], *now + 1, int(list.size())) : finished();
    right_->addWidget(content, 1);
    // A widget added to the layout of a visible parent is otherwise shown only on a later pass of
    // the event loop, which would leave the column blank for a moment.
    if (isVisible()) content->show();
}

// Builds one of three pages: a tick for a finished step, a fix button with an optional hint for a
// step with an action, or the keys to hold and the tour for a step with neither. The box starts
// without a parent; rebuild() hands it to the right column's layout. The index counts from 1, so
// the second of four steps arrives as 2 and 4.
QWidget* SetupPane::detail(const OnboardStep& step, int index, int total) {
    auto* box = new DetailBox;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    column->addWidget(Text::label(L("第 %ld 步，共 %ld 步", index, total), Typo::mono(), Palette::mode::ink3(), box));
    column->addWidget(Text::label(step.title, title28(), Palette::mode::ink(), box));
    column->addWidget(Text::label(step.detail, Typo::meta(), Palette::mode::ink2(), box));
    // Cleared first, so the action of the page shown before cannot survive into a page that sets
    // none.
    defaultAction_ = {};
    if (step.done) {
        column->addWidget(new DoneLabel(box), 0, Qt::AlignLeft);
    } else if (step.action) {
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        auto* fix = new PrimaryButton(step.actionTitle, box);
        connect(fix, &QPushButton::clicked, this, step.action);
        defaultAction_ = step.action;
        row->addWidget(fix, 0, Qt::AlignVCenter);
        // Either the hint or an empty stretch takes the spare width, which keeps the button at the
        // left.
        if (step.hint) row->addWidget(Text::label(*step.hint, Typo::small(), Palette::mode::ink3(), box), 1, Qt::AlignVCenter);
        else row->addStretch(1);
        column->addLayout(row);
    } else {
        // A fixed look brings its own key label, so the page then does not depend on the user's
        // chosen keys.
        const QString keys = fixed_ ? fixed_->keys : SetupStrip::keyLabel();
        auto* row = new QHBoxLayout;
        row->setSpacing(4);
        row->addWidget(new FlowKey(keys, box), 0, Qt::AlignVCenter);
        row->addSpacing(8);
        auto* tell = Text::label(L("按住，圈这个窗口里的任意地方，说一句话，松手"), Typo::small(), Palette::mode::ink2(), box);
        row->addWidget(tell, 1, Qt::AlignVCenter);
        column->addLayout(row);
        column->addWidget(new FeatureTour(true, fixed_, box));
    }
    column->addStretch(1);
    return box;
}

QWidget* SetupPane::finished() {
    auto* box = new DetailBox;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    column->addWidget(Text::label(L("都好了"), title28(), Palette::mode::ink(), box));
    const QString keys = fixed_ ? fixed_->keys : SetupStrip::keyLabel();
    column->addWidget(Text::label(L("按住 %@ 边圈边说，把哪里要怎么改说清楚。截图和生成的图文都可点回目标输入框按 Ctrl+V 粘贴，确认后再发送。", keys),
                                  Typo::meta(), Palette::mode::ink2(), box));
    auto* go = new PrimaryButton(L("开始使用"), box);
    go->setAutoDefault(true);
    connect(go, &QPushButton::clicked, this, [this] { ports_.finish(); });
    defaultAction_ = [this] { ports_.finish(); };
    column->addWidget(go, 0, Qt::AlignLeft);
    column->addStretch(1);
    return box;
}

void SetupPane::pressDefault() {
    if (!current() && defaultAction_) defaultAction_();
}
