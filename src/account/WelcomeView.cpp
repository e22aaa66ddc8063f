/*
 * Builds the sign-in prompt once and afterwards only refreshes it from Account. The constructor
 * lays out the widgets and connects Account::changed to update_(), which copies the denial, the
 * progress and the last error into them. A click on the main button calls Account::signIn(); its
 * effects come back through that same signal, so the view keeps no sign-in state of its own.
 */
#include "account/WelcomeView.h"

#include "account/Account.h"
#include "base/L.h"
#include "ui/Ink.h"
#include "ui/PrimaryButton.h"
#include "ui/QuietButton.h"
#include "ui/AppIcon.h"
#include "base/Palette.h"
#include "base/Typo.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString appName = QStringLiteral("Vorn Tide");

// Word wrap lets long translations and error texts grow downwards inside the view's fixed width.
QLabel* label(QWidget* parent, const QFont& font, const ModeColor& role) {
    auto* l = new QLabel(parent);
    l->setFont(font);
    Ink::set(l, role);
    l->setWordWrap(true);
    return l;
}
}  // namespace

// Without a denial this is a plain welcome. A revoked device gets its own title; every other
// reason shares the general one, so an unknown reason from the server still reads sensibly.
std::pair<QString, QString> WelcomeView::heading(const Account& account) {
    if (!account.denial()) return {L("欢迎使用 %@", appName), {}};
    const QString again = L("重新登录就能接着用。");
    if (account.denial()->reason == QLatin1String("device_revoked")) return {L("这台电脑已退出登录"), again};
    return {L("登录已失效"), again};
}

WelcomeView::WelcomeView(Account& account, QWidget* parent) : QWidget(parent), account_(account) {
    setFixedWidth(520 - 64);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);

    // Drawn at paint time, so it stays sharp at any scale.
    auto* icon = new AppIcon(false, this);
    icon->setFixedSize(64, 64);
    column->addWidget(icon);

    auto* heads = new QVBoxLayout;
    heads->setSpacing(6);
    title_ = label(this, Typo::page(), Palette::mode::ink());
    subtitle_ = label(this, Typo::meta(), Palette::mode::ink2());
    heads->addWidget(title_);
    heads->addWidget(subtitle_);
    column->addLayout(heads);

    auto* action = new QVBoxLayout;
    action->setSpacing(8);
    button_ = new PrimaryButton(L("登录或注册"), this);
    button_->setAutoDefault(true);
    button_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(button_, &QPushButton::clicked, this, [this] { account_.signIn(); });
    action->addWidget(button_);
    error_ = label(this, Typo::small(), Palette::mode::bad());
    action->addWidget(error_);
    column->addLayout(action);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    Ink::set(divider, Palette::mode::line());
    column->addWidget(divider);

    auto* note = label(this, Typo::small(), Palette::mode::ink2());
    note->setText(L("登录在你的默认浏览器里完成，%@ 拿不到你的密码。", appName));
    column->addWidget(note);

    help_ = new QuietButton(L("帮助与反馈"), this);
    help_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // The hook is tested at the click as well, since it is a static that can be cleared while the
    // button is visible.
    connect(help_, &QPushButton::clicked, this, [] {
        if (openHelp) openHelp();
    });
    column->addWidget(help_, 0, Qt::AlignLeft);

    setFocusProxy(button_);  // Return starts the sign-in
    connect(&account_, &Account::changed, this, &WelcomeView::update_);
    // Must come after all the widgets exist, because update_() uses the member pointers without
    // checking them.
    update_();
}

void WelcomeView::update_() {
    const auto [title, subtitle] = heading(account_);
    title_->setText(title);
    subtitle_->setText(subtitle);
    // A hidden label takes no room in the layout, so an empty subtitle leaves no gap under the
    // title.
    subtitle_->setVisible(!subtitle.isEmpty());
    // Disabled during an attempt, so a second click cannot start another sign-in.
    button_->setEnabled(!account_.signingIn());
    button_->setBusy(account_.signingIn());
    error_->setText(account_.loginError().value_or(QString()));
    error_->setVisible(account_.loginError().has_value());
    help_->setVisible(bool(openHelp));
}
