#include "app/LoginItemControl.h"

#include "base/L.h"
#include "app/LoginItem.h"
#include "base/Palette.h"
#include "base/Typo.h"
#include "ui/Ink.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QLabel* note(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(Typo::small());
    label->setWordWrap(true);
    Ink::set(label, Palette::mode::ink2());
    return label;
}
}  // namespace

LoginItemControl::LoginItemControl(LoginItem& item, bool explain, QWidget* parent)
    : QWidget(parent), item_(item) {
    openSettings = [] { LoginItem::service().openSettings(); };
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    // The column fills the control: aligned, it would keep its preferred size, and a note its height for
    // a wider line than it gets.

    toggle_ = new QCheckBox(L("开机自动启动"), this);
    column->addWidget(toggle_);
    if (explain) {
        explain_ = note(L("登录桌面后在托盘待命，随时截图或圈来讲。可随时在设置中关闭。"), this);
        column->addWidget(explain_);
    }
    approval_ = note(L("等待系统允许，开机启动尚未生效。"), this);
    error_ = note(QString(), this);
    Ink::set(error_, Palette::mode::bad());
    // The quiet secondary style: a flat text button.
    button_ = new QPushButton(L("打开自启动文件夹"), this);
    button_->setFlat(true);
    button_->setCursor(Qt::PointingHandCursor);
    column->addWidget(approval_);
    column->addWidget(error_);
    column->addWidget(button_, 0, Qt::AlignLeft);

    connect(toggle_, &QCheckBox::clicked, this, [this](bool on) { item_.setEnabled(on); });
    connect(button_, &QPushButton::clicked, this, [this] { openSettings(); });
    connect(&item_, &LoginItem::changed, this, &LoginItemControl::update);
    // An approval given in the desktop's settings shows up as soon as the user comes back.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && isVisible()) item_.refresh();
    });
    update();
}

void LoginItemControl::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    item_.refresh();
}

void LoginItemControl::update() {
    toggle_->setChecked(item_.selected());
    approval_->setVisible(item_.needsApproval());
    error_->setText(item_.error().value_or(QString()));
    error_->setVisible(item_.error().has_value());
    button_->setVisible(item_.needsApproval() || item_.error().has_value());
}
