#include "app/StatusItem.h"

#include "ui/AppIcon.h"
#include "base/L.h"
#include "app/Quit.h"

#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>

namespace {
QIcon trayIcon() {
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64}) icon.addPixmap(QPixmap::fromImage(AppIcon::image(size, true)));
    return icon;
}
}  // namespace

StatusItem::StatusItem(QObject* parent) : QObject(parent) {}

StatusItem::~StatusItem() = default;

void StatusItem::start() {
    if (icon_) return;
    const QString name = QStringLiteral("Vorn Tide");
    menu_ = std::make_unique<QMenu>();
    connect(menu_->addAction(L("关于%@", name)), &QAction::triggered, this, &StatusItem::aboutRequested);
    connect(menu_->addAction(L("检查更新…")), &QAction::triggered, this, &StatusItem::checkForUpdatesRequested);
    menu_->addSeparator();
    connect(menu_->addAction(L("退出%@", name)), &QAction::triggered, this, [] { Quit::request(); });

    icon_ = std::make_unique<QSystemTrayIcon>(trayIcon());
    icon_->setToolTip(name);
    icon_->setContextMenu(menu_.get());
    // A plain click opens the same menu: there is nothing else to show yet.
    connect(icon_.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason why) {
        if (why != QSystemTrayIcon::Trigger) return;
        emit opened();
        menu_->popup(QCursor::pos());
    });
    icon_->show();
}
