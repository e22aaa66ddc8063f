/*
 * Builds the application's menu bar and checks its titles, order and shortcuts, then what its
 * items do when triggered. Items are found by their localized text, with the expected text passed
 * through L() as well, so the checks don't depend on the language. The about and settings items
 * end in slots of a target that notes each call, while the edit items act on the field that has
 * the focus.
 */
#include "app/MainMenu.h"
#include "updates/AppUpdates.h"

#include "base/L.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Q_OBJECT in a .cpp file needs the generated .moc included at the end, or the class's meta-object
// is missing at link time.
class Target : public QObject {
    Q_OBJECT
public:
    QStringList calls;
public slots:
    void showAbout() { calls << "about"; }
    void showSettings() { calls << "settings"; }
};

// "title|shortcut" for every item of a menu, "-" for a separator.
QStringList items(QMenu* menu) {
    // An item without a shortcut keeps its bar, so the settings item gives "设置…|Ctrl+," and the
    // update check gives "检查更新…|".
    QStringList out;
    for (QAction* a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text() + "|" + a->shortcut().toString());
    return out;
}

// Looks one level below the bar and returns the first item whose text matches exactly, or nullptr.
QAction* find(QMenuBar* bar, const QString& text) {
    for (QAction* top : bar->actions())
        for (QAction* a : top->menu()->actions())
            if (a->text() == text) return a;
    return nullptr;
}
}  // namespace

TEST(MainMenu, FourMenusInOrderWithTheirShortcuts) {
    Target target;
    std::unique_ptr<QMenuBar> bar(MainMenu::make(&target));
    const QList<QAction*> menus = bar->actions();
    ASSERT_EQ(menus.size(), 4);
    EXPECT_EQ(menus[0]->text(), "Vorn Tide");
    EXPECT_EQ(menus[1]->text(), L("编辑"));
    EXPECT_EQ(menus[2]->text(), L("窗口"));
    EXPECT_EQ(menus[3]->text(), L("帮助"));
    const QString name = "Vorn Tide";
    EXPECT_EQ(items(menus[0]->menu()), (QStringList{L("关于%@", name) + "|", L("检查更新…") + "|", "-",
                                                    L("设置…") + "|Ctrl+,", "-", L("隐藏%@", name) + "|Ctrl+H",
                                                    L("退出%@", name) + "|Ctrl+Q"}));
    // The list above has L() on both sides and would still match if a translation dropped its
    // placeholder; this checks that the name really gets in.
    EXPECT_TRUE(L("关于%@", name).contains(name));
    EXPECT_EQ(items(menus[1]->menu()),
              (QStringList{L("撤销") + "|Ctrl+Z", L("重做") + "|Ctrl+Shift+Z", "-", L("剪切") + "|Ctrl+X",
                           L("拷贝") + "|Ctrl+C", L("粘贴") + "|Ctrl+V", L("全选") + "|Ctrl+A"}));
    EXPECT_EQ(items(menus[2]->menu()), (QStringList{L("最小化") + "|Ctrl+M", L("关闭") + "|Ctrl+W"}));
    EXPECT_EQ(items(menus[3]->menu()), (QStringList{L("帮助与反馈…") + "|"}));
    // Follows the updater: enabled while a check can be offered (an updater that is off answers with a toast).
    QAction* check = find(bar.get(), L("检查更新…"));
    EXPECT_TRUE(check->isEnabled());
    // Emitting the signal by hand is enough to drive the item, with no real update check.
    emit AppUpdates::shared().canCheckChanged(false);
    EXPECT_FALSE(check->isEnabled());
    emit AppUpdates::shared().canCheckChanged(true);
    EXPECT_TRUE(check->isEnabled());

    find(bar.get(), L("关于%@", name))->trigger();
    find(bar.get(), L("设置…"))->trigger();
    EXPECT_EQ(target.calls, (QStringList{"about", "settings"}));
}

TEST(MainMenu, EditItemsActOnTheFocusedField) {
    Target target;
    QWidget window;
    auto* field = new QLineEdit("hello world", &window);
    std::unique_ptr<QMenuBar> bar(MainMenu::make(&target, &window));
    window.show();
    window.activateWindow();
    field->setFocus();
    // Focus arrives asynchronously from the window system, and the edit items depend on it, so
    // nothing is triggered before it is there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == field; }, 10000));
    QAction* selectAll = find(bar.get(), L("全选"));
    ASSERT_TRUE(selectAll->isEnabled());
    selectAll->trigger();
    EXPECT_EQ(field->selectedText(), "hello world");
    // Cut needs the selection left by the step before, and undo then needs the cut: the order of
    // these triggers matters.
    find(bar.get(), L("剪切"))->trigger();
    EXPECT_EQ(field->text(), "");
    find(bar.get(), L("撤销"))->trigger();
    EXPECT_EQ(field->text(), "hello world");

    field->clearFocus();
    window.setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(find(bar.get(), L("全选"))->isEnabled());  // nothing focused answers it
}

#include "MainMenuTest.moc"
