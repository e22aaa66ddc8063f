/*
 * Checks that a capture includes the program's own popup panel and that the overlay then keeps
 * showing the frozen frame the right way up. Three grabs carry the test: the panel alone, the
 * panel with the overlay excluded, and the overlay after the panel is gone. Colours sampled at two
 * fixed points link them, and the last grab is saved only when all comparisons hold. Each failure
 * has its own status.
 */
#include "checks/MenuCaptureCheck.h"

#include "base/PngBytes.h"
#include "capture/PointOverlay.h"
#include "platform/PrivateFile.h"
#include "platform/ScreenGrab.h"
#include "platform/WindowStack.h"
#include "shots/ShotWindow.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotimer.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace MenuCaptureCheck {

namespace {

using namespace std::chrono_literals;

constexpr QSize panelSize{320, 180};
constexpr const char* passLine = "PASS: 同应用弹出面板可截取；只排除标注层；标注层高于菜单；底层面板消失后画面保留且方向正确";
constexpr const char* filteredLine = "FAIL: 面板被过滤或标注层低于菜单";
constexpr const char* failPrefix = "FAIL: ";
constexpr const char* frozenLine = "FAIL: 冻结画面消失或翻转";

// Flushed at once, so the line is out before the process can end.
void say(QTextStream& out, const QString& line) { out << line << '\n' << Qt::flush; }

// Differences between colour channels on a scale of 0 to 1. The painted orange has red 1.0 over
// blue 0; the teal has blue 0.78 over red 0.19, so both clear their margins with room for colour
// conversion.
constexpr double sameColour = 0.03, orangeMargin = 0.2, tealMargin = 0.1;

// Orange below, teal above: a frame that comes back upside down shows teal at the lower point.
class TestPanel : public ShotWindow {
public:
    TestPanel() { setCornerRadius(18); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(255, 149, 0));
        p.fillRect(QRect(0, 0, width(), height() / 2), QColor(48, 176, 199));
    }
};

// A missing sample equals nothing, not even another missing one, so a failed reading cannot pass
// as a match.
bool same(const std::optional<QList<double>>& a, const std::optional<QList<double>>& b) {
    if (!a || !b) return false;
    for (int i = 0; i < 3; ++i)
        if (std::abs((*a)[i] - (*b)[i]) >= sameColour) return false;
    return true;
}

// The pause gives windows just shown or removed time to reach the screen before the grab.
QCoro::Task<QImage> grab(QScreen* screen, QList<quint64> excluding) {
    co_await QCoro::sleepFor(200ms);
    co_return co_await ScreenGrab::capture(screen, excluding);
}

// The panel's area of the last grab, written whole or not at all; the reason when it could not be.
std::optional<QString> write(const QImage& grab, const QRect& screen, const QRect& panel, const QString& path) {
    // Turns screen units into image pixels: a 3840 wide grab of a 1920 wide screen gives 2, and
    // the 320 x 180 panel becomes 640 x 360. The screen's origin is subtracted because it need not
    // be at zero.
    const double scale = double(grab.width()) / screen.width();
    const QRect pixels(std::floor((panel.x() - screen.x()) * scale), std::floor((panel.y() - screen.y()) * scale),
                       std::floor(panel.width() * scale), std::floor(panel.height() * scale));
    const auto png = pngBytes(grab.copy(pixels));
    if (!png) return QStringLiteral("cannot encode the frozen panel");
    const PrivateFile::Replaced written = PrivateFile::replace(path, *png, PrivateFile::Mode::userFile);
    if (!written.inPlace()) return QString::fromLocal8Bit(std::strerror(written.error));
    return std::nullopt;
}

}  // namespace

// Maps a point in screen coordinates to a pixel, scaling each axis by itself, and returns red,
// green and blue from 0 to 1. A null image, an empty screen or a point outside the grab gives
// nothing.
std::optional<QList<double>> sample(const QImage& grab, const QRect& screen, QPointF point) {
    if (grab.isNull() || screen.isEmpty()) return std::nullopt;
    const int x = int((point.x() - screen.x()) * grab.width() / screen.width());
    const int y = int((point.y() - screen.y()) * grab.height() / screen.height());
    if (!grab.valid(x, y)) return std::nullopt;
    const QColor c = grab.pixelColor(x, y).toRgb();
    return QList<double>{c.redF(), c.greenF(), c.blueF()};
}

QCoro::Task<int> run(QString output) {
    QTextStream out(stdout);
    co_return co_await run(output, out);
}

QCoro::Task<int> run(QString output, QTextStream& out) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) co_return 1;
    const QRect frame = screen->geometry();
    // Centres the panel: a 1920 x 1080 screen at the origin has its centre at (959, 539), so the
    // panel starts at (799, 449).
    const QRect panelRect(frame.center() - QPoint(panelSize.width() / 2, panelSize.height() / 2), panelSize);
    auto panel = std::make_unique<TestPanel>();
    panel->setGeometry(panelRect);
    panel->show();
    panel->raise();
    // Each point lies 40 inside the panel's edge on its middle line, clear of the rounded corners
    // and well within one colour half.
    const QPointF lower(panelRect.center().x(), panelRect.y() + panelRect.height() - 40);
    const QPointF upper(panelRect.center().x(), panelRect.y() + 40);

    const QImage a = co_await grab(screen, QList<quint64>());
    if (a.isNull()) co_return 2;
    auto* overlay = new PointOverlay(screen);  // stays on screen until the process ends
    // The overlay displays the first grab, which already contains the panel; the last check relies
    // on that.
    overlay->show(a);
    QList<quint64> onlyOverlay;
    onlyOverlay.append(overlay->windowId());
    // Only the overlay is left out, so the panel itself must supply the colours. Were it filtered
    // as well, whatever lies beneath it would show up in the comparison.
    const QImage b = co_await grab(screen, onlyOverlay);
    if (b.isNull()) co_return 3;
    const bool kept = same(sample(a, frame, lower), sample(b, frame, lower)) && same(sample(a, frame, upper), sample(b, frame, upper));
    if (!kept || !WindowStack::above(overlay->windowId(), quint64(panel->winId()))) {
        say(out, QString::fromUtf8(filteredLine));
        co_return 4;
    }

    // With the panel destroyed and nothing excluded, its colours can now come only from the
    // overlay's frozen frame.
    panel.reset();
    const QImage c = co_await grab(screen, QList<quint64>());
    if (c.isNull()) co_return 5;
    const auto low = sample(c, frame, lower), high = sample(c, frame, upper);
    // The samples are tested for presence before they are read. A flipped frame would swap the
    // halves, putting teal at the lower point and failing the first margin.
    if (!low || !high || !((*low)[0] > (*low)[2] + orangeMargin) || !((*high)[2] > (*high)[0] + tealMargin)) {
        say(out, QString::fromUtf8(frozenLine));
        co_return 6;
    }
    // Reached only after every check has passed, so a failed run leaves the output path untouched.
    if (const auto problem = write(c, frame, panelRect, output)) {
        overlay->orderOut();
        say(out, QString::fromUtf8(failPrefix) + *problem);
        co_return 7;
    }
    say(out, QString::fromUtf8(passLine));
    co_return 0;
}

}  // namespace MenuCaptureCheck
