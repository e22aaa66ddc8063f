#include "onboarding/WelcomePane.h"

#include "base/L.h"
#include "base/Palette.h"
#include "base/Typo.h"
#include "onboarding/FeatureTour.h"
#include "onboarding/HelpWindow.h"
#include "onboarding/PaneSplit.h"
#include "onboarding/SetupStrip.h"
#include "onboarding/SignInState.h"
#include "ui/Ink.h"
#include "ui/PrimaryButton.h"
#include "ui/Text.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString appName = QStringLiteral("Vorn Tide");
}

WelcomePane::WelcomePane(SignInState& state, std::optional<ProductDemoView::Look> fixed, QWidget* parent)
    : QWidget(parent), state_(state) {
    const PaneSplit split = PaneSplit::make(this, 0);
    QWidget* left = split.left;
    QVBoxLayout* column = split.column;
    column->addStretch(1);
    QFont heading = Typo::font(QStringLiteral("Geist"), 32, QFont::DemiBold);
    column->addWidget(Text::label(L("边圈边说，把修改说清楚"), Text::tracked(heading, -1.12), Palette::mode::ink(), left));
    column->addSpacing(8);
    const QString keys = fixed ? fixed->keys : SetupStrip::keyLabel();
    column->addWidget(Text::label(L("按住 %@，一边圈出要改的地方，一边说怎么改。松手后，云端大模型去掉赘词、保留改口后的意思，并归纳分段，配上编号截图；若未自动贴入，点回支持图文的 AI 输入框，按 Ctrl+V 一起贴入，确认后再发送。", keys),
                                  Typo::meta(), Palette::mode::ink2(), left));
    column->addSpacing(32);
    button_ = new PrimaryButton(L("登录或注册"), left);
    button_->setAutoDefault(true);
    button_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(button_, &QPushButton::clicked, this, [this] { state_.signIn(); });
    column->addWidget(button_);
    error_ = Text::label(QString(), Typo::small(), Palette::mode::bad(), left);
    column->addSpacing(8);
    column->addWidget(error_);
    column->addSpacing(10);
    column->addWidget(Text::label(L("用 Apple、Google 或邮箱。登录在你的默认浏览器里完成，%@ 拿不到你的密码。", appName),
                                  Typo::small(), Palette::mode::ink3(), left));
    auto* helpRow = new QHBoxLayout;
    helpRow->setSpacing(8);
    helpRow->addStretch(1);
    auto* help = new QPushButton(L("帮助"), left);
    help->setFlat(true);
    help->setFont(Typo::small());
    help->setCursor(Qt::PointingHandCursor);
    Ink::style(help, [] {
        return QStringLiteral("QPushButton { border: none; background: transparent; color: %1; padding: 2px; }")
            .arg(Palette::accentText().name());
    });
    connect(help, &QPushButton::clicked, this, [] { HelpWindow::shared().show(); });
    helpRow->addWidget(help);
    column->addLayout(helpRow);

    auto* rightLayout = new QVBoxLayout(split.right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(new FeatureTour(false, fixed, split.right));

    setFocusProxy(button_);
    connect(&state_, &SignInState::changed, this, &WelcomePane::follow);
    follow();
}

void WelcomePane::follow() {
    const SignInState::Values& v = state_.values();
    button_->setEnabled(!v.signingIn);
    button_->setBusy(v.signingIn);
    error_->setText(v.error.value_or(QString()));
    error_->setVisible(v.error.has_value());
}
