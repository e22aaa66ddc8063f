#include "app/AgentWiring.h"

#include "agent/AgentSocket.h"
#include "agent/AgentTools.h"
#include "agent/ImageDiff.h"
#include "agent/MCPServer.h"
#include "agent/SideBySide.h"
#include "app/RenderOutput.h"
#include "app/SessionWiring.h"
#include "base/Prefs.h"
#include "capture/PointImage.h"
#include "history/PointHistory.h"
#include "base/PointLog.h"
#include "platform/ScreenGrab.h"
#include "shots/ShotExport.h"
#include "base/UpdateSafety.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTextStream>
#include <qcoro/qcorofuture.h>

namespace AgentWiring {
namespace {
QCoro::Task<std::optional<AgentGrab>> grabDisplay(quint32 display) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (display >= quint32(screens.size())) co_return std::nullopt;
    QScreen* screen = screens[int(display)];
    const QSizeF size(screen->geometry().size());
    // The agent sees the screen as the user does: nothing of ours is left out.
    const QImage image = co_await ScreenGrab::capture(screen, {});
    if (image.isNull()) co_return std::nullopt;
    co_return AgentGrab{image, size};
}

std::optional<QByteArray> renderArea(const QImage& image, QSizeF points, const QList<AgentMark>& marks, bool draw) {
    QList<Mark> converted;
    for (const AgentMark& m : marks) converted << Mark{m.number, m.rect, 0, {}};
    PointImage::Options options;
    options.drawMarks = draw;
    return PointImage::make(image, points, converted, options);
}

QCoro::Task<std::optional<QByteArray>> safeExport(QByteArray bytes) {
    // Named: GCC 12 destroys a lambda converted inside a co_await expression the wrong number of
    // times, which freed the image bytes twice.
    std::function<std::optional<QByteArray>()> check = [bytes] { return ShotExport::checkedPNG(bytes); };
    co_return co_await ShotExport::scanned<QByteArray>(check);
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}  // namespace

void install() {
    AgentPorts& p = AgentTools::ports();
    p.historyDir = [] { return PointHistory::dir(); };
    p.shotsFolder = [] { return SessionWiring::shotsFolder(); };
    p.log = [](const QString& line) { PointLog::write(line); };
    p.beginWork = [] { return UpdateSafety::begin(); };
    p.endWork = [](const QUuid& id) { UpdateSafety::end(id); };
    p.masking = [] { return Prefs::redactSecrets(); };
    p.safeExport = safeExport;
    p.grab = grabDisplay;
    p.renderArea = renderArea;
}

std::unique_ptr<AgentSocket> startSocket() {
    install();
    auto socket = std::make_unique<AgentSocket>(AgentTools::run);
    socket->start([](const QString& line) { PointLog::write(line); });
    return socket;
}

int serve(int&, char**) {
    PointLog::setEcho(false);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return MCPServer::run();
}

int compareTest(const QStringList& params) {
    const QByteArray before = readAll(params.value(0)), after = readAll(params.value(1));
    if (const auto diff = ImageDiff::from(before, after)) {
        QTextStream(stdout) << QString::asprintf("整张 %.1f%%; 上面 1/4 %.1f%%; 最下一条 %.1f%%\n", diff->changed() * 100,
                                                 diff->changed(QRectF(0, 0, 3200, 260)) * 100,
                                                 diff->changed(QRectF(0, 900, 3200, 140)) * 100);
    }
    const auto picture = SideBySide::make(before, after);
    return RenderOutput::finish(params.value(2), picture.value_or(QByteArray()));
}
}
