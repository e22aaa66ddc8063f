#include "app/LoginItem.h"

#include "base/L.h"
#include "base/Paths.h"
#include "platform/xdg/XdgAutostart.h"

LoginItemService& LoginItem::service() {
    static XdgAutostart autostart = XdgAutostart::forThisProcess(Paths::configHome());
    return autostart;
}

LoginItem& LoginItem::shared() {
    static LoginItem item([] { return service().status(); },
                          [](bool on) { return service().change(on); });
    return item;
}

LoginItem::LoginItem(std::function<Status()> readStatus, std::function<bool(bool)> change, QObject* parent)
    : QObject(parent), readStatus_(std::move(readStatus)), change_(std::move(change)), status_(readStatus_()) {}

void LoginItem::refresh() {
    const Status s = readStatus_();
    if (s != status_) error_.reset();
    status_ = s;
    emit changed();
}

void LoginItem::setEnabled(bool on) {
    refresh();
    error_.reset();
    if (on == selected()) {
        emit changed();
        return;
    }
    const bool done = change_(on);
    refresh();
    if (!done)
        error_ = L("无法更改开机启动设置，请检查自启动文件夹后重试。");
    else if (on != selected())
        error_ = L("开机启动设置尚未生效，请检查自启动文件夹后重试。");
    emit changed();
}
