#pragma once
#include <QObject>

#include <memory>

class QSystemTrayIcon;
class SettingsMenu;

// The application's icon in the desktop's tray, with the settings menu. Shown even while no tray exists:
// the icon docks by itself once a tray appears. The screenshot panel will hang off this icon.
class StatusItem : public QObject {
    Q_OBJECT
public:
    explicit StatusItem(QObject* parent = nullptr);
    ~StatusItem() override;

    void start();
    QSystemTrayIcon* icon() const { return icon_.get(); }
    SettingsMenu* menu() const { return menu_.get(); }

signals:
    // The user clicked the icon (the right click opens the menu).
    void opened();

private:
    std::unique_ptr<SettingsMenu> menu_;
    std::unique_ptr<QSystemTrayIcon> icon_;
};
