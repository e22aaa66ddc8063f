/*
 * Builds the settings menu and keeps its ticks in step with the stored settings. The menu holds no
 * settings itself: a click writes to Prefs or the login item, and their change signals lead to
 * sync(), which reads everything back. sync() also runs at the end of construction and before each
 * showing, so a change made elsewhere is seen as well.
 */
#include "app/SettingsMenu.h"

#include "app/AppDelegate.h"
#include "app/AppInfo.h"
#include "app/LoginItem.h"
#include "app/Quit.h"
#include "base/L.h"
#include "base/Prefs.h"
#include "base/Toast.h"
#include "capture/ShapeSwitch.h"
#include "history/PointHistory.h"
#include "shots/ShotStore.h"
#include "window/SettingsPage.h"
#include "window/WindowPorts.h"

#include <QActionGroup>
#include <QGuiApplication>
#include <QScreen>

namespace {
const QString appName = QStringLiteral("Vorn Tide");

// Depth first: a submenu's own title comes right before its items.
QList<QAction*> everything(const QMenu* menu) {
    QList<QAction*> out;
    for (QAction* a : menu->actions()) {
        out << a;
        if (a->menu()) out << everything(a->menu());
    }
    return out;
}
}  // namespace

SettingsMenu::SettingsMenu(LoginItem& loginItem, QWidget* parent) : QMenu(parent), loginItem_(loginItem) {
    setToolTipsVisible(true);
    connect(addAction(L("打开%@主窗口…", appName)), &QAction::triggered, this, [] {
        if (AppDelegate* app = AppDelegate::shared()) app->open(std::nullopt);
    });
    addSeparator();
    addMenu(keepMenu());
    autoPaste_ = addAction(L("输入框有焦点时自动粘贴截图"));
    autoPaste_->setCheckable(true);
    autoPaste_->setToolTip(SettingsPage::autoPasteTip());
    // triggered follows a click but not setChecked(), so the ticks that sync() sets are not
    // written back as settings. The other checkable items rely on this too.
    connect(autoPaste_, &QAction::triggered, this, [](bool on) { Prefs::setAutoPaste(on); });
    addMenu(keysMenu());
    addMenu(shapeMenu());
    addMenu(recordsMenu());
    login_ = addAction(L("开机自动启动"));
    login_->setCheckable(true);
    connect(login_, &QAction::triggered, this, &SettingsMenu::setLoginItem);
    loginSettings_ = addAction(L("打开自启动文件夹"));
    connect(loginSettings_, &QAction::triggered, this, [] { LoginItem::service().openSettings(); });
    addSeparator();
    connect(addAction(L("关于%@", appName) + QLatin1Char(' ') + AppInfo::version()), &QAction::triggered, this,
            [] { AppInfo::showAbout(); });
    connect(addAction(L("退出%@", appName)), &QAction::triggered, this, [] { Quit::request(); });

    connect(&Prefs::store(), &PrefStore::changed, this, [this] { sync(); });
    connect(&loginItem_, &LoginItem::changed, this, [this] { sync(); });
    // The login item can change while another application is in front, so it is refreshed on
    // return; its changed signal then updates the menu.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) loginItem_.refresh();
    });
    connect(this, &QMenu::aboutToShow, this, [this] { sync(); });
    // This has to come last, as sync() uses the item pointers and lists filled above without
    // testing them.
    sync();
}

QMenu* SettingsMenu::keepMenu() {
    auto* menu = new QMenu(L("图片保存"), this);
    // The group is exclusive, so choosing one period unticks the one before. Each item carries its
    // days as data, which sync() compares with the stored number.
    auto* group = new QActionGroup(menu);
    for (int days : Prefs::keepChoices()) {
        QAction* item = menu->addAction(SettingsPage::keepTitle(days));
        item->setCheckable(true);
        item->setData(days);
        group->addAction(item);
        keepItems_ << item;
        connect(item, &QAction::triggered, this, [days] {
            // The new period is stored before the sweep is asked for. Where no store is
            // registered, just the setting changes.
            Prefs::setKeepDays(days);
            if (ShotStore* shots = WindowPorts::shared().shots) shots->sweep();
        });
    }
    return menu;
}

// There is no action group here, since several keys may be on together. The items start without
// text because their titles depend on the custom key, which sync() reads.
QMenu* SettingsMenu::keysMenu() {
    keys_ = new QMenu(L("圈来讲触发键"), this);
    for (PointKey key : PointKeys::allCases) {
        QAction* item = keys_->addAction(QString());
        item->setCheckable(true);
        item->setData(int(key));
        connect(item, &QAction::triggered, this, [this, key] { flip(int(key)); });
    }
    return keys_;
}

QMenu* SettingsMenu::shapeMenu() {
    auto* menu = new QMenu(L("圈来讲怎么圈"), this);
    auto* group = new QActionGroup(menu);
    for (MarkShape shape : {MarkShape::box, MarkShape::freehand}) {
        QAction* item = menu->addAction(ShapeSwitch::label(shape));
        item->setCheckable(true);
        item->setData(int(shape));
        group->addAction(item);
        shapeItems_ << item;
        connect(item, &QAction::triggered, this, [shape] { Prefs::setMarkShape(shape); });
    }
    return menu;
}

QMenu* SettingsMenu::recordsMenu() {
    auto* menu = new QMenu(L("圈来讲记录"), this);
    connect(menu->addAction(L("打开记录文件夹")), &QAction::triggered, this, [] { PointHistory::open(); });
    // No confirmation here, unlike the settings page: the menu is the quick way.
    connect(menu->addAction(L("清空记录(挪进废纸篓)")), &QAction::triggered, this, [] { PointHistory::clear(); });
    return menu;
}

// A stored number of days that is not among the choices leaves every period unticked.
void SettingsMenu::sync() {
    const PointKeySet keys = Prefs::pointKeys();
    const auto custom = Prefs::customKey();
    for (QAction* item : keys_->actions()) {
        const auto key = PointKey(item->data().toInt());
        item->setText(PointKeys::title(key, custom));
        item->setChecked(keys.count(key) > 0);
    }
    for (QAction* item : keepItems_) item->setChecked(item->data().toInt() == Prefs::keepDays());
    for (QAction* item : shapeItems_) item->setChecked(MarkShape(item->data().toInt()) == Prefs::markShape());
    autoPaste_->setChecked(Prefs::autoPaste());
    login_->setChecked(loginItem_.selected());
    // The way to the autostart folder is offered only while approval is pending or an error
    // stands.
    loginSettings_->setVisible(loginItem_.needsApproval() || loginItem_.error().has_value());
}

// Works from the stored set, not from the tick that Qt has already changed. erase() returns how
// many keys it removed: with keys A and B stored, flipping B leaves A, and flipping it again finds
// nothing to erase and puts B back.
void SettingsMenu::flip(int raw) {
    const auto key = PointKey(raw);
    PointKeySet keys = Prefs::pointKeys();
    if (!keys.erase(key)) keys.insert(key);
    Prefs::setPointKeys(keys);
}

// Qt has switched the tick before this runs; it stays provisional until sync() reads selected()
// again. An error is shown in preference to a pending approval, so at most one message appears.
void SettingsMenu::setLoginItem(bool on) {
    loginItem_.setEnabled(on);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (loginItem_.error()) Toast::shared().show(*loginItem_.error(), screen, 2.4);
    else if (loginItem_.needsApproval()) Toast::shared().show(L("等待系统允许，开机启动尚未生效。"), screen, 2.4);
}

// The text must match exactly as displayed, in the current language. The first match in menu order
// wins, and null means there is none.
QAction* SettingsMenu::find(const QString& text) const {
    for (QAction* a : everything(this))
        if (a->text() == text) return a;
    return nullptr;
}
