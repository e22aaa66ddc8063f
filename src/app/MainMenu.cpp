#include "app/MainMenu.h"

#include "base/L.h"
#include "app/Quit.h"
#include "onboarding/HelpWindow.h"
#include "updates/AppUpdates.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

namespace MainMenu {
namespace {
const QString appName = QStringLiteral("Vorn Tide");

void add(QMenu* menu, QMenuBar* bar) { bar->addMenu(menu); }

QAction* item(QMenu* menu, const QString& title, const QKeySequence& keys = {}) {
    QAction* action = menu->addAction(title);
    action->setShortcut(keys);
    return action;
}

// Sends an edit slot ("cut()") to the focused widget when it has one.
bool focusAnswers(const char* slot) {
    QWidget* w = QApplication::focusWidget();
    return w && w->metaObject()->indexOfSlot(slot) >= 0;
}

void editItem(QMenu* menu, const QString& title, const QKeySequence& keys, const char* slot, const char* method) {
    QAction* action = item(menu, title, keys);
    action->setProperty("editSlot", slot);
    QObject::connect(action, &QAction::triggered, [method] {
        if (QWidget* w = QApplication::focusWidget()) QMetaObject::invokeMethod(w, method);
    });
}

QMenu* applicationMenu(QObject* target, QWidget* parent) {
    auto* menu = new QMenu(appName, parent);
    QPointer<QObject> t(target);
    QObject::connect(item(menu, L("关于%@", appName)), &QAction::triggered,
                     [t] { if (t) QMetaObject::invokeMethod(t, "showAbout"); });
    // Enabled exactly while the updater can offer a check.
    QAction* check = item(menu, L("检查更新…"));
    AppUpdates& updates = AppUpdates::shared();
    check->setEnabled(updates.canCheck());
    QObject::connect(&updates, &AppUpdates::canCheckChanged, check, &QAction::setEnabled);
    QObject::connect(check, &QAction::triggered, &updates, [&updates] { updates.checkForUpdates(); });
    menu->addSeparator();
    QObject::connect(item(menu, L("设置…"), QKeySequence(Qt::CTRL | Qt::Key_Comma)), &QAction::triggered,
                     [t] { if (t) QMetaObject::invokeMethod(t, "showSettings"); });
    menu->addSeparator();
    QObject::connect(item(menu, L("隐藏%@", appName), QKeySequence(Qt::CTRL | Qt::Key_H)), &QAction::triggered, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isWindow()) w->showMinimized();
    });
    QObject::connect(item(menu, L("退出%@", appName), QKeySequence(Qt::CTRL | Qt::Key_Q)), &QAction::triggered,
                     [] { Quit::request(); });
    return menu;
}

QMenu* editMenu(QWidget* parent) {
    auto* menu = new QMenu(L("编辑"), parent);
    editItem(menu, L("撤销"), QKeySequence(Qt::CTRL | Qt::Key_Z), "undo()", "undo");
    editItem(menu, L("重做"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), "redo()", "redo");
    menu->addSeparator();
    editItem(menu, L("剪切"), QKeySequence(Qt::CTRL | Qt::Key_X), "cut()", "cut");
    editItem(menu, L("拷贝"), QKeySequence(Qt::CTRL | Qt::Key_C), "copy()", "copy");
    editItem(menu, L("粘贴"), QKeySequence(Qt::CTRL | Qt::Key_V), "paste()", "paste");
    editItem(menu, L("全选"), QKeySequence(Qt::CTRL | Qt::Key_A), "selectAll()", "selectAll");
    return menu;
}

QMenu* windowMenu(QWidget* parent) {
    auto* menu = new QMenu(L("窗口"), parent);
    QObject::connect(item(menu, L("最小化"), QKeySequence(Qt::CTRL | Qt::Key_M)), &QAction::triggered, [] {
        if (QWidget* w = QApplication::activeWindow()) w->showMinimized();
    });
    QObject::connect(item(menu, L("关闭"), QKeySequence(Qt::CTRL | Qt::Key_W)), &QAction::triggered, [] {
        if (QWidget* w = QApplication::activeWindow()) w->close();
    });
    return menu;
}

QMenu* helpMenu(QWidget* parent) {
    auto* menu = new QMenu(L("帮助"), parent);
    QObject::connect(item(menu, L("帮助与反馈…")), &QAction::triggered, [] { HelpWindow::shared().show(); });
    return menu;
}

// Untargeted items follow the focus: enabled only while something answers them.
void followFocus(QMenuBar* bar, QMenu* edit, QMenu* window) {
    auto update = [edit, window] {
        for (QAction* a : edit->actions()) {
            const QByteArray slot = a->property("editSlot").toByteArray();
            if (!slot.isEmpty()) a->setEnabled(focusAnswers(slot.constData()));
        }
        for (QAction* a : window->actions()) a->setEnabled(QApplication::activeWindow() != nullptr);
    };
    QObject::connect(qApp, &QApplication::focusChanged, bar, update);
    QObject::connect(edit, &QMenu::aboutToShow, bar, update);
    QObject::connect(window, &QMenu::aboutToShow, bar, update);
    update();
}
}  // namespace

QMenuBar* make(QObject* target, QWidget* parent) {
    auto* bar = new QMenuBar(parent);
    QMenu* edit = editMenu(bar);
    QMenu* window = windowMenu(bar);
    add(applicationMenu(target, bar), bar);
    add(edit, bar);
    add(window, bar);
    add(helpMenu(bar), bar);
    followFocus(bar, edit, window);
    return bar;
}
}
