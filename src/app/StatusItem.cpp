#include "app/StatusItem.h"

#include "app/LoginItem.h"
#include "app/SettingsMenu.h"
#include "ui/AppIcon.h"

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
    menu_ = std::make_unique<SettingsMenu>(LoginItem::shared());

    icon_ = std::make_unique<QSystemTrayIcon>(trayIcon());
    icon_->setToolTip(name);
    icon_->setContextMenu(menu_.get());
    // A plain click is the screenshot panel's; the menu is the right click's. The second of two quick
    // clicks arrives only as a double click, so it counts as a click too.
    connect(icon_.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason why) {
        if (why == QSystemTrayIcon::Trigger || why == QSystemTrayIcon::DoubleClick) emit opened();
    });
    icon_->show();
}
