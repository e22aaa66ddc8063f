/*
 * Turns the setup flags and the host's tried value into a count and a wrapping row of buttons, one
 * per open step. A change of either leads to rebuild(), which deletes the buttons and makes new
 * ones. The static helpers need no strip, so other views can use the same key labels.
 */
#include "onboarding/SetupStrip.h"

#include "base/PointKey.h"
#include "base/L.h"
#include "base/Palette.h"
#include "base/Prefs.h"
#include "base/Typo.h"
#include "onboarding/Setup.h"
#include "ui/FlowRow.h"
#include "ui/QuietButton.h"
#include "ui/Text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

// The actions hold the model by reference, so the list must not outlive it. The last step has no
// action and takes its state from the caller, since no flag measures it.
QList<SetupStep> SetupStrip::steps(Setup& setup, bool tried) {
    return {
        {QStringLiteral("ax"), L("打开辅助功能，替你按 Ctrl+V"), setup.accessibility(), [&setup] { setup.askAccessibility(); }},
        {QStringLiteral("point"), L("确认能截屏和录音"), setup.pointReady(), [&setup] { setup.askPoint(); }},
        {QStringLiteral("desktop"), L("允许读取截图文件夹"), setup.desktop(), [&setup] { setup.askDesktop(); }},
        {QStringLiteral("try"), L("试一次：按住 Alt 指着屏幕说"), tried, {}},
    };
}

QString SetupStrip::triggerKeys() {
    QStringList labels;
    const auto custom = Prefs::customKey();
    for (PointKey key : Prefs::pointKeys()) {
        const QString label = PointKeys::keyName(key, custom);
        // Different keys can share a name; each name is listed once, in order of first appearance,
        // so Fn, Alt, Alt gives two labels.
        if (!labels.contains(label)) labels << label;
    }
    return labels.join(L(" 或 "));
}

QString SetupStrip::keyLabel() {
    const QString keys = triggerKeys();
    return keys.isEmpty() ? PointKeys::defaultKeyName() : keys;
}

SetupStrip::SetupStrip(Setup& setup, bool tried, QWidget* parent) : QWidget(parent), setup_(setup), tried_(tried) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(10);
    QFont countFont = Typo::meta();
    countFont.setWeight(QFont::Medium);
    count_ = Text::label(QString(), countFont, Palette::mode::accentText(), this);
    count_->setWordWrap(false);
    row->addWidget(count_, 0, Qt::AlignTop);
    buttons_ = new QWidget(this);
    flow_ = new FlowRow(6, buttons_);
    row->addWidget(buttons_, 1);
    connect(&setup_, &Setup::changed, this, &SetupStrip::rebuild);
    // Comes last because rebuild() uses the count label and the flow layout created above.
    rebuild();
}

void SetupStrip::setTried(bool tried) {
    if (tried_ == tried) return;
    tried_ = tried;
    rebuild();
}

void SetupStrip::rebuild() {
    while (QLayoutItem* item = flow_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    int open = 0;
    for (const SetupStep& step : steps(setup_, tried_)) {
        if (step.done) continue;
        ++open;
        auto* button = new QuietButton(step.title, buttons_);
        button->setTextFont(Typo::small());
        // A step without an action still shows as a disabled button and still counts: with only
        // the last step open, the count is 1 and its button cannot be pressed.
        button->setEnabled(bool(step.action));
        if (step.action) connect(button, &QPushButton::clicked, this, step.action);
        flow_->addWidget(button);
    }
    count_->setText(L("还差 %ld 步", open));
    // Parentless (a render's own widget), showing would open a window.
    if (parentWidget() || open == 0) setVisible(open > 0);
    updateGeometry();
}

void SetupStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 16, 16);
    p.fillPath(shape, Palette::accentSoft());
}
