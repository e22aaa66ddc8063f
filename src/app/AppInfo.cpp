#include "app/AppInfo.h"

#include "ui/AppIcon.h"
#include "base/L.h"
#include "platform/MainThread.h"
#include "app/Quit.h"
#include "updates/BundleInfo.h"
#include "updates/InstallTree.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>

namespace AppInfo {
namespace {
QPointer<QMessageBox>& panel() {
    static QPointer<QMessageBox> p;
    return p;
}
}  // namespace

QString version() { return BundleInfo::main().version; }
QString build() { return BundleInfo::main().build; }

Command relaunchCommand(const QString& program, qint64 pid) {
    static const QString script = QStringLiteral(
        R"(i=0; while kill -0 "$2" 2>/dev/null && [ "$i" -lt 100 ]; do sleep 0.1; i=$((i+1)); done; exec "$1")");
    return {QStringLiteral("/bin/sh"), {"-c", script, "sh", program, QString::number(pid)}};
}

QString launcher() {
    const auto tree = InstallTree::running();
    return tree ? tree->launcher() : QCoreApplication::applicationFilePath();
}

void relaunch() {
    assertMainThread();
    const Command c = relaunchCommand(launcher(), QCoreApplication::applicationPid());
    QProcess::startDetached(c.program, c.arguments);
    Quit::request();
}

QString credits() {
    return L("边圈边说，把修改说清楚") + "\n" +
           L("按住 Alt，一边圈出要改的地方，一边说怎么改。云端大模型去掉赘词、保留改口后的意思，再归纳分段，配上编号截图，把修改要求清楚地交给 AI。") +
           "\n\n" +
           L("先点目标输入框，再按 Print 键截图（Shift+Print 框选一块）。支持自动粘贴且焦点仍在时可直接贴入；否则点回输入框按 Ctrl+V。截图已复制，无需找文件或拖拽。");
}

void showAbout() {
    assertMainThread();
    QPointer<QMessageBox>& box = panel();
    if (!box) {
        box = new QMessageBox();
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowTitle(QStringLiteral("Vorn Tide"));
        box->setIconPixmap(QPixmap::fromImage(AppIcon::image(96)));
        box->setTextFormat(Qt::PlainText);
        box->setText(QStringLiteral("Vorn Tide\n") + L("版本 %@ (%@)", version(), build()));
        box->setInformativeText(credits());
        box->setStandardButtons(QMessageBox::Ok);
        box->setModal(false);
    }
    box->show();
    box->raise();
    box->activateWindow();
}

QWidget* aboutPanel() { return panel(); }
}
