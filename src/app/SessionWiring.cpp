#include "app/SessionWiring.h"

#include "account/Account.h"
#include "agent/AgentAsk.h"
#include "base/L.h"
#include "base/Lang.h"
#include "base/Paths.h"
#include "base/Prefs.h"
#include "base/Toast.h"
#include "base/ShotFolder.h"
#include "shots/ShotLedger.h"
#include "capture/CaptureGeometry.h"
#include "checks/ReadTest.h"
#include "capture/FigureLang.h"
#include "capture/PointImage.h"
#include "capture/PointText.h"
#include "history/PointHistory.h"
#include "history/PointImageName.h"
#include "capture/HoldKey.h"
#include "capture/MarkReader.h"
#include "capture/PointOverlay.h"
#include "app/DeliveryWiring.h"
#include "base/PointLog.h"
#include "platform/Readiness.h"
#include "platform/ScreenGrab.h"
#include "app/CloudWiring.h"
#include "speech/LiveSpeech.h"
#include "speech/Recorder.h"
#include "base/UpdateSafety.h"
#include "base/TaskFuture.h"
#include "shots/PrivacyPreparationHint.h"
#include "shots/Redactor.h"
#include "shots/ShotExport.h"

#include <QDir>

#include <QGuiApplication>
#include <QScreen>

namespace {
std::optional<quint32> displayIndex(QScreen* screen) {
    const int i = QGuiApplication::screens().indexOf(screen);
    return i < 0 ? std::nullopt : std::optional<quint32>(quint32(i));
}

void wireFigure(SessionPorts& p) {
    p.render = [](const QImage& image, QSizeF points, const QList<Mark>& marks, qint64 figure, const QString& lang) {
        PointImage::Options o;
        o.figure = figure;
        o.language = lang;
        return PointImage::make(image, points, marks, o);
    };
    p.figureLabel = [](const QString& lang, qint64 n) { return FigureLang::figureLabel(n, lang); };
    p.currentLanguage = [] { return Lang::current().rawValue(); };
    p.L = [](const QString& source) { return L(source); };
    p.cropRect = [](QSizeF points, const QList<Mark>& marks) { return PointImage::cropRect(points, marks); };
    p.nextFigure = [](const std::optional<QString>& focused, const std::optional<SessionPorts::LastFigure>& last,
                      const std::optional<QString>& app, const QDateTime& now) {
        std::optional<PointText::Last> l;
        if (last) l = PointText::Last{last->n, last->at, last->app};
        const PointText::Next next = PointText::nextFigure(focused, l, app, now);
        return std::pair<qint64, bool>(next.n, next.breakLine);
    };
    p.spot = [](const QImage& full, QScreen* screen, const QList<Mark>& marks) {
        return CaptureGeometry::spot(full, QSizeF(screen->geometry().size()), displayIndex(screen), marks);
    };
}

void wireKey(SessionPorts& p, HoldKey& key) {
    p.keyStart = [&key] { key.start(); };
    p.keyCancel = [&key] { key.cancel(); };
    p.keyEndForLimit = [&key] { key.endForRecordingLimit(); };
    p.keyLabel = [&key] { return key.currentLabel(); };
    p.keyCanToggle = [&key] { return key.currentCanToggle(); };
}

void wireRecorder(SessionPorts& p, std::shared_ptr<Recorder> recorder) {
    p.recorderStart = [recorder](std::function<void(const QString&)> onHeard, std::function<void(float)> onLevel,
                                 std::function<void(const QByteArray&)> cloud) {
        auto heard = [onHeard](const QList<LocalSpeech::Piece>& pieces, bool) {
            const QString text = LocalSpeech::display(pieces);
            if (!text.isEmpty()) onHeard(text);
        };
        return recorder->start(true, heard, std::move(onLevel), QString(), std::move(cloud));
    };
    p.recorderStop = [recorder]() -> std::optional<CaptureTake> {
        auto take = recorder->stop();
        if (!take) return std::nullopt;
        // The text comes from the cloud; the preview recogniser has done its job.
        if (take->live) take->live->cancel();
        return CaptureTake{take->url, take->seconds, take->device, take->level};
    };
    p.recorderDiscard = [recorder] { recorder->discard(); };
    p.recorderStartedAt = [recorder] { return recorder->startedAt(); };
}

// The frozen frame through the masking gate: nothing when masking fails, runs late or was switched off.
QFuture<std::optional<QImage>> masked(const QImage& image) {
    std::function<std::optional<QImage>()> check = [image]() -> std::optional<QImage> {
        const auto m = Redactor::checked(image);
        if (!m) return std::nullopt;
        return m->image;
    };
    return TaskFuture::of(ShotExport::scanned<QImage>(check));
}

std::function<void()> maskingHint(QScreen* screen) {
    if (!Prefs::redactSecrets() || !ShotExport::readiness().needsPreparation()) return {};
    auto hint = std::make_shared<PrivacyPreparationHint>(screen);
    return [hint] { hint->finish(); };
}

void wireScreen(SessionPorts& p) {
    p.grabScreen = [](QScreen* screen, QList<quint64> excluding) { return ScreenGrab::capture(screen, excluding); };
    // The same probes as the setup steps: a Wayland session cannot be grabbed, no input device cannot record.
    p.screenAllowed = [] { return Readiness::x11Session(); };
    p.micStatus = [] { return Readiness::microphone() ? SessionPorts::Mic::authorized : SessionPorts::Mic::denied; };
    p.readMark = [](const QImage& image, double pxPerPt, const Mark& mark) { return MarkReader::read(image, pxPerPt, mark); };
    p.makeOverlay = [](QScreen* screen) -> std::unique_ptr<CaptureOverlay> { return std::make_unique<PointOverlay>(screen); };
    p.shape = [] { return Prefs::markShape(); };
    p.setShape = [](MarkShape shape) { Prefs::setMarkShape(shape); };
    p.redactSecrets = [] { return Prefs::redactSecrets(); };
    p.mask = masked;
    p.maskingHint = maskingHint;
    p.version = [] { return QStringLiteral(VORNTIDE_VERSION); };
    p.shotsFolder = [] { return SessionWiring::shotsFolder(); };
    p.imagePrefix = [] { return PointImageName::prefix(); };
    p.savedShot = [](const QString& path) { ShotLedger::shared().add(path); };
}

// The update gate and the shared message window.
void wireApp(SessionPorts& p) {
    p.readAloudDown = [] {
        ReadTest& test = ReadTest::shared();
        if (!test.panelVisible()) return false;
        test.begin();
        return true;
    };
    p.readAloudUp = [] {
        ReadTest& test = ReadTest::shared();
        if (test.phase() != ReadTest::Phase::recording) return false;
        test.end();
        return true;
    };
    p.readAloudCancel = [] { ReadTest::shared().cancel(); };
    p.restarting = [] { return UpdateSafety::restarting(); };
    p.addWork = [](const QUuid& id) { UpdateSafety::insert(id); };
    p.removeWork = [](const QUuid& id) { UpdateSafety::end(id); };
    // The session removes only a message of its own: a newer one from elsewhere stays.
    auto mine = std::make_shared<std::optional<QUuid>>();
    p.toast = [mine](const QString& text, QScreen* screen, double seconds) {
        Toast::shared().show(text, screen, seconds);
        if (screen) *mine = Toast::shared().messageID();
    };
    p.ownWindows = [] {
        QWidget* panel = Toast::shared().panel();
        return panel ? QList<quint64>{quint64(panel->winId())} : QList<quint64>();
    };
    p.hideToast = [mine] {
        if (*mine) Toast::shared().hide(**mine);
    };
    p.pendingQuestion = [] { return AgentAsk::shared().pendingID(); };
    p.answerQuestion = [](qint64 id, const SessionPorts::Answer& a) {
        return AgentAsk::shared().answer(AgentAsk::Answer{a.image, a.text, a.raw, a.marks}, id);
    };
    p.failQuestion = [](qint64 id) { AgentAsk::shared().fail(id); };
}

// The sign-in gate: a capture needs an account unless the service is known to be out of reach.
void wireAccount(SessionPorts& p) {
    p.signedIn = [] { return Account::shared().signedIn(); };
    p.accountGate = [] { Account::shared().gate(); };
    p.tokenRefused = [] { return License::denied().has_value(); };
}

void wireHistory(SessionPorts& p) {
    p.saveRecord = [](const QJsonObject& record, const QString& audio) { PointHistory::save(record, audio); };
    p.log = [](const QString& line) { PointLog::write(line); };
}
}

namespace SessionWiring {
std::shared_ptr<SessionPorts> live(HoldKey& key, std::shared_ptr<Recorder> recorder) {
    auto p = std::make_shared<SessionPorts>();
    wireFigure(*p);
    wireKey(*p, key);
    wireRecorder(*p, std::move(recorder));
    wireScreen(*p);
    wireHistory(*p);
    wireApp(*p);
    wireAccount(*p);
    DeliveryWiring::wire(*p);
    CloudWiring::wire(*p);
    return p;
}

QString shotsFolder() { return ShotFolder::path(); }
}
