#pragma once
#include <QMenu>

class LoginItem;

// The everyday settings in one menu: open the main window, screenshot keeping and pasting, the
// trigger keys, the mark shape, the records, launch at login, About and Quit. It writes the same
// settings as the settings page and follows every change of them, wherever it was made. The tray
// icon's menu.
class SettingsMenu : public QMenu {
    Q_OBJECT
public:
    explicit SettingsMenu(LoginItem& loginItem, QWidget* parent = nullptr);

    // Every item by its text, submenus included (tests and checks).
    QAction* find(const QString& text) const;
    // Reads the settings and the login item again.
    void sync();

private:
    QMenu* keepMenu();
    QMenu* keysMenu();
    QMenu* shapeMenu();
    QMenu* recordsMenu();
    void flip(int key);
    void setLoginItem(bool on);

    LoginItem& loginItem_;
    QAction* autoPaste_ = nullptr;
    QAction* login_ = nullptr;
    QAction* loginSettings_ = nullptr;
    QMenu* keys_ = nullptr;
    QList<QAction*> keepItems_;
    QList<QAction*> shapeItems_;
};
