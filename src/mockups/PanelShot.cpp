#include "mockups/PanelShot.h"

#include "app/AppIcons.h"
#include "app/ShotsWiring.h"
#include "shots/ShotPanelView.h"
#include "onboarding/Setup.h"
#include "app/RenderOutput.h"
#include "base/Appearance.h"
#include "base/Offscreen.h"
#include "base/Prefs.h"
#include "base/Typo.h"
#include "history/HistoryStore.h"
#include "history/RecordPorts.h"
#include "mockups/MainDemo.h"
#include "mockups/OffscreenFrame.h"
#include "platform/WindowCapture.h"
#include "shots/ShotBar.h"
#include "shots/ShotStore.h"
#include "shots/ShotThumb.h"
#include "window/MainModel.h"
#include "window/MainView.h"
#include "window/MainWindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <QtConcurrent>

#include <functional>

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

// A number as the capture lines write it: 28.0, 432.5.
QString decimal(double v) {
    QString text = QString::number(v, 'g', 15);
    if (!text.contains(QLatin1Char('.'))) text += QStringLiteral(".0");
    return text;
}

QString rectText(const QRectF& r) {
    return QStringLiteral("(%1, %2, %3, %4)").arg(decimal(r.x()), decimal(r.y()), decimal(r.width()), decimal(r.height()));
}

QString pointText(const QPointF& p) { return QStringLiteral("(%1, %2)").arg(decimal(p.x()), decimal(p.y())); }

// Every thumbnail under `w`, depth first, a widget before its children, children in order.
void collectCells(QWidget* w, QList<QWidget*>& out) {
    if (qobject_cast<ShotThumb*>(w)) out << w;
    for (QObject* child : w->children())
        if (auto* widget = qobject_cast<QWidget*>(child)) collectCells(widget, out);
}

// Whether a click on each thumbnail reaches it: three probes each (centre and 12 points in from two
// corners), looked up the way a real click is, the window's deepest child at that point.
void hitReport(QWidget* window, const ShotStore& store) {
    QList<QWidget*> cells;
    collectCells(window, cells);
    say(QStringLiteral("点击层 %1 个, 截图 %2 张").arg(cells.size()).arg(store.shots().size()));
    const QRectF bounds(window->rect());
    for (int i = 0; i < cells.size(); ++i) {
        QWidget* cell = cells[i];
        const QRectF r(QPointF(cell->mapTo(window, QPoint(0, 0))), QSizeF(cell->size()));
        if (!r.intersects(bounds)) continue;
        for (const QPointF probe : {r.center(), r.topLeft() + QPointF(12, 12), r.bottomRight() - QPointF(12, 12)}) {
            if (!bounds.contains(probe)) continue;
            QWidget* hit = window->childAt(probe.toPoint());
            if (hit == cell) continue;
            QString where = hit ? QString::fromLatin1(hit->metaObject()->className()) : QStringLiteral("nil");
            if (const qsizetype k = cells.indexOf(hit); k >= 0) where += QStringLiteral(" 第 %1 个").arg(k);
            say(QStringLiteral("第 %1 个点击层 %2 在 %3 点不中, 落在 %4").arg(i).arg(rectText(r), pointText(probe), where));
        }
    }
    say(QStringLiteral("点击测试完"));
}

// Runs the event loop until `done`, at most 10 s.
void waitUntil(const std::function<bool()>& done) {
    const QDeadlineTimer limit(10000);
    while (!done() && !limit.hasExpired()) spin(20);
}

// Until the window is on screen, then drawn at once and handed to the server: the captures read a
// finished picture without a fixed wait.
void waitDrawn(QWidget* window) {
    waitUntil([window] {
        QWindow* handle = window->windowHandle();
        return handle && handle->isExposed() && WindowCapture::find(window->winId());
    });
    QApplication::sendPostedEvents();
    window->repaint();
    WindowCapture::sync();
}

// The whole screen, transparent but for the window's picture at its place. False when the window lies
// on no part of the screen or the file cannot be written.
bool displayCapture(QSize screen, const WindowCapture::Shown& shown, const QImage& picture, const QString& path) {
    if (!QRect(QPoint(0, 0), screen).intersects(shown.frame)) return false;
    QImage canvas(screen, QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull()) return false;
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.drawImage(shown.frame.topLeft(), picture);
    p.end();
    return RenderOutput::write(path, RenderOutput::png(canvas));
}

// The window as the server shows it and its picture; nothing (and the report's line said) when it
// is not found or cannot be read.
std::optional<std::pair<WindowCapture::Shown, QImage>> grab(QWidget* window, const QString& missing) {
    const auto shown = WindowCapture::find(window->winId());
    if (!shown) {
        say(missing);
        return std::nullopt;
    }
    QString error;
    QImage image = WindowCapture::capture(shown->id, &error);
    if (image.isNull()) {
        say(QStringLiteral("截不到: ") + error);
        return std::nullopt;
    }
    return std::pair{*shown, std::move(image)};
}

// The panel's own capture and the screen-sized one, written; the lines of the report.
int captureShown(QWidget* window, const QString& output) {
    const auto grabbed = grab(window, QStringLiteral("找不到面板窗口"));
    if (!grabbed) return 1;
    const auto& [shown, image] = *grabbed;
    // The screen-sized picture is encoded beside the window's own.
    QFuture<bool> display = QtConcurrent::run(displayCapture, WindowCapture::screenSize(), shown, image,
                                              companion(output, QStringLiteral("_display")));
    const QByteArray png = RenderOutput::png(image);
    if (display.result()) {
        const double ratio = window->devicePixelRatioF();
        const QRectF frame(shown.frame.x() / ratio, shown.frame.y() / ratio, shown.frame.width() / ratio, shown.frame.height() / ratio);
        say(QStringLiteral("整屏截法: 窗口在屏幕上 ") + rectText(frame));
    }
    if (!RenderOutput::write(output, png)) {
        say(QStringLiteral("截不到: cannot write ") + output);
        return 1;
    }
    say(QStringLiteral("截好 %1x%2 窗口 %3x%4").arg(image.width()).arg(image.height()).arg(window->width()).arg(window->height()));
    return 0;
}

}  // namespace

QString companion(const QString& output, const QString& suffix) {
    const QString name = QFileInfo(output).fileName();
    if (name.endsWith(QLatin1String(".png")) && name.size() > 4) return output.left(output.size() - 4) + suffix + QStringLiteral(".png");
    return output + suffix + QStringLiteral(".png");
}

int capture(QWidget* window, const QString& output, const QString& missing, QImage* taken) {
    const auto grabbed = grab(window, missing);
    if (!grabbed) return 1;
    const QImage& image = grabbed->second;
    if (!RenderOutput::write(output, RenderOutput::png(image))) {
        say(QStringLiteral("截不到: cannot write ") + output);
        return 1;
    }
    if (taken) *taken = image;
    return 0;
}

int main(const QString& output, const QString& pageWord) {
    Offscreen::active = true;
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
    ShotsWiring::installPage();
    MainDemo::installStartCard();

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

int run(const QString& output, bool dark) {
    Offscreen::active = true;  // no export warm-up, no masking scan of the user's screenshots
    Typo::useBrandSystemFont(true);
    QApplication::setFont(Typo::font({}, 13, QFont::Normal));
    Appearances::apply(dark ? Appearance::dark : Appearance::light);
    Setup setup;
    setup.refresh();  // measured once, while the thumbnails decode; the panel is built on its answer
    ShotStore store(ShotStore::folder(), nullptr);  // no ledger: a capture never writes the user's data folder
    store.scan();
    store.loadThumbsNow();
    waitUntil([&] { return setup.measured(); });
    ShotBar bar(store);
    bar.start(nullptr);
    ShotsWiring::fillPanel(*bar.view(), setup);
    QWidget* window = bar.panel();
    // At the normal level and without the keyboard while it is captured, behind the other windows.
    window->setWindowFlag(Qt::WindowStaysOnTopHint, false);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    WindowCapture::redirect(window->winId());  // before the first map
    window->resize(window->sizeHint());
    window->move(corner());
    window->show();
    window->lower();
    waitDrawn(window);
    if (RenderSwitch::on("DOVR_HIT_TEST")) hitReport(window, store);
    // The tool reads the same still window while ours is taken and written.
    QProcess tool;
    tool.start(QStringLiteral("import"), {QStringLiteral("-silent"), QStringLiteral("-window"), QString::number(window->winId()),
                                          companion(output, QStringLiteral("_shadow"))});
    const int status = captureShown(window, output);
    tool.waitForFinished(30000);  // its failure is its own and not ours to report
    window->hide();
    return status;
}

}  // namespace PanelShot
