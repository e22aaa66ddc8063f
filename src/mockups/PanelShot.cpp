#include "mockups/PanelShot.h"

#include "app/AppIcons.h"
#include "app/RenderOutput.h"
#include "base/Appearance.h"
#include "base/Prefs.h"
#include "base/Typo.h"
#include "history/HistoryStore.h"
#include "history/RecordPorts.h"
#include "mockups/MainDemo.h"
#include "platform/WindowCapture.h"
#include "window/MainModel.h"
#include "window/MainView.h"
#include "window/MainWindow.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <cstdio>

namespace PanelShot {
namespace {

void spin(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void say(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// Six rounds of the demo captures, each its own record and ten minutes older than the one before.
QList<PointRecord> demoHistory(const QString& folder, int& status) {
    QList<PointRecord> all;
    for (int round = 0; round < 6; ++round) all += MainDemo::records(folder, status);
    QList<PointRecord> out;
    for (int i = 0; i < all.size(); ++i) {
        const PointRecord& source = all[i];
        PointRecord r;
        r.id = i;
        r.date = source.date.addSecs(-600 * i);
        r.pasted = source.pasted;
        r.raw = source.raw;
        r.app = source.app;
        r.figure = source.figure;
        r.image = source.image;
        r.textSeconds = source.textSeconds;
        out << r;
    }
    return out;
}

// The first scroll area that scrolls something, depth first, a widget before its children.
QScrollArea* firstScroll(QWidget* w) {
    if (!w) return nullptr;
    if (auto* scroll = qobject_cast<QScrollArea*>(w); scroll && scroll->widget()) return scroll;
    for (QObject* child : w->children())
        if (auto* found = firstScroll(qobject_cast<QWidget*>(child))) return found;
    return nullptr;
}

// Where the live captures place their window: the available area's corner plus (28, 28).
QPoint corner() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return (screen ? screen->availableGeometry().topLeft() : QPoint()) + QPoint(28, 28);
}

}  // namespace

int capture(QWidget* window, const QString& output, const QString& missing, QImage* taken) {
    const auto shown = WindowCapture::find(window->winId());
    if (!shown) {
        say(missing);
        return 1;
    }
    QString error;
    const QImage image = WindowCapture::capture(shown->id, &error);
    if (image.isNull()) {
        say(QStringLiteral("截不到: ") + error);
        return 1;
    }
    if (!RenderOutput::write(output, RenderOutput::png(image))) {
        say(QStringLiteral("截不到: cannot write ") + output);
        return 1;
    }
    if (taken) *taken = image;
    return 0;
}

int main(const QString& output, const QString& pageWord) {
    Typo::useBrandSystemFont(true);
    QApplication::setFont(Typo::font({}, 13, QFont::Normal));
    Appearances::apply(Prefs::appearance());
    const QString folder = MainDemo::demoFolder();
    if (folder.isEmpty()) return RenderOutput::status(false, QStringLiteral("dovrin-demo"));
    int status = 0;
    const QList<PointRecord> records = demoHistory(folder, status);
    if (status != 0) return status;
    RecordPorts::shared().shots = folder;
    RecordPorts::shared().appIcon = [](const QString& app) { return AppIcons::icon(app); };

    auto* model = new MainModel;
    model->setPage(MainPages::fromRaw(pageWord).value_or(MainPage::home));
    auto* history = new HistoryStore(records, model);
    QWidget* window = MainWindow::makeWindow(new MainView(model, history));
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    WindowCapture::redirect(window->winId());  // before the first map
    window->resize(1120, 760);
    window->move(corner());
    window->show();
    window->lower();
    spin(1500);
    if (QScrollArea* scroll = firstScroll(window)) {
        scroll->horizontalScrollBar()->setValue(0);
        scroll->verticalScrollBar()->setValue(168);
    }
    spin(800);
    QImage image;
    const int result = capture(window, output, QStringLiteral("找不到窗口"), &image);
    if (result == 0) say(QStringLiteral("截好 %1x%2").arg(image.width()).arg(image.height()));
    window->hide();
    return result;
}

}  // namespace PanelShot
