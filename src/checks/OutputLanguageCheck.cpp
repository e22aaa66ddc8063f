/*
 * Checks the output-language rules in two separate runs. The first tests the hint model, headings
 * and figures locally, then opens one stream, feeds it a recording or a single silent frame, and
 * compares the outcome with the Plan for the scenario. The second clicks through a real overlay
 * placed far off the desktop, in phases that depend on each other's state and must keep their
 * order. A failed check ends the process on the spot, so code after a check may rely on it having
 * passed.
 */
#include "checks/OutputLanguageCheck.h"

#include "base/Lang.h"
#include "base/Offscreen.h"
#include "base/TextFormat.h"
#include "capture/HUDHitRegionView.h"
#include "capture/HintModel.h"
#include "capture/PassThroughHost.h"
#include "capture/PointCanvas.h"
#include "capture/PointOverlay.h"
#include "capture/PointImage.h"
#include "capture/PointText.h"
#include "platform/PrivateFile.h"
#include "speech/CloudStream.h"

#include <QApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <qcoro/qcorotimer.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace OutputLanguageCheck {
namespace {

using namespace std::chrono_literals;

constexpr qint64 kMaxPcmBytes = 960000;  // 20 s of 24 kHz 16-bit mono
constexpr int kPcmPiece = 4800;          // 100 ms

// _Exit skips destructors, exit handlers and the flushing of stdio buffers, so both streams are
// flushed by hand first; otherwise the FAIL line could be lost when output goes to a pipe.
[[noreturn]] void endWith(int status, const QString& line = {}) {
    if (!line.isEmpty()) {
        QTextStream out(stdout);
        out << line << Qt::endl;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}

// Pending counts as visible, so the capsule is already in place when the languages arrive and
// merely becomes enabled.
bool capsuleVisible(const HintModel& m) { return m.outputLanguagePending() || m.outputLanguageEnabled(); }

// The target language of the session and what happens before finish, by scenario.
struct Plan {
    // The target is what finish() asks for and what a successful result must confirm;
    // liveSelection is what gets chosen while the stream is still open, or nothing to skip that
    // step.
    Lang target = Lang::en;
    std::optional<Lang> liveSelection = Lang::en;
    bool legacy = false, cancel = false;

    // Scenarios not named here, the failure ones among them, keep English for both. In
    // "end_override" the live choice stays English while finish asks for French, so confirming
    // French proves that the later request wins.
    static Plan of(const QString& scenario) {
        Plan p;
        if (scenario == QLatin1String("end_override")) {
            p.target = Lang::fr;
        } else if (scenario == QLatin1String("real_zh")) {
            p.target = Lang::zhHans;
            p.liveSelection = Lang::zhHans;
        } else if (scenario == QLatin1String("real_default") || scenario == QLatin1String("app_default")) {
            p.target = Lang::current();
            p.liveSelection.reset();
        } else if (scenario == QLatin1String("legacy")) {
            p.legacy = true;
            p.liveSelection.reset();
        } else if (scenario == QLatin1String("cancel")) {
            p.cancel = true;
        }
        return p;
    }
};

// The fixed sequence of checks; every method passes or ends the process.
struct Checker {
    QString root, scenario;
    int passed = 0;
    // Stays empty when the folder holds no recording; finishResult then leaves the transcript
    // fields out.
    std::optional<QByteArray> pcm;
    QString raw, text;

    // The count of passes ends up as "checks" in result.json, so adding or removing a check
    // changes that number.
    void check(bool ok, const char* name) {
        if (!ok) endWith(1, QStringLiteral("FAIL ") + QLatin1String(name));
        ++passed;
    }

    // One model is taken through hidden, pending, ready and unsupported in turn. An empty list
    // means pending with false as the second argument, but unsupported with true.
    void modelChecks() {
        HintModel first;
        check(first.outputLanguage() == Lang::current() && !first.outputLanguageEnabled(), "default_hidden");
        first.updateOutputLanguageAvailability({}, false);
        check(capsuleVisible(first) && !first.outputLanguageEnabled(), "pending_visible_not_enabled");
        first.updateOutputLanguageAvailability(QList<Lang>{Lang::current()}, true);
        check(capsuleVisible(first) && first.outputLanguageEnabled(), "ready_enables_existing_capsule");
        first.updateOutputLanguageAvailability({}, true);
        check(!first.outputLanguagePending() && !first.outputLanguageEnabled(), "legacy_unsupported_hidden");
        // Leaves this model with a changed language and an open picker, so that the fresh model in
        // sessionReset would show it if such state were shared between sessions.
        first.setOutputLanguage(Lang::en);
        first.setOutputLanguagePickerOpen(true);
        sessionReset("next_session_default");
    }

    void sessionReset(const char* name) {
        HintModel next;
        check(next.outputLanguage() == Lang::current() && !next.outputLanguagePickerOpen(), name);
    }

    void headingChecks() {
        // The Chinese template is also the lookup key: templateFor gets the wording for a
        // language, and the number 2 is then filled in with that language's locale.
        const QString source = QStringLiteral("图%ld");
        const auto heading = [&](Lang lang, const char* locale) {
            return TextFormat::localized(lang.templateFor(source), source, QList<FormatArg>{FormatArg(qint64(2))},
                                         QLocale(QLatin1String(locale)));
        };
        check(heading(Lang::en, "en_US") == QLatin1String("Image 2"), "generated_english_heading");
        check(heading(Lang::zhHans, "zh_CN") == QStringLiteral("图2"), "generated_chinese_heading");
        // The existing text carries an English heading, "Image 2", and the next figure must still
        // be 3.
        const PointText::Next next =
            PointText::nextFigure(QStringLiteral("Image 2\nSynthetic"), std::nullopt, std::nullopt, QDateTime::currentDateTime());
        check(next.n == 3, "cross_language_numbering");
    }

    void figures() {
        QImage screen(512, 320, QImage::Format_RGB32);
        if (screen.isNull()) return;
        screen.fill(Qt::white);
        // Both languages are rendered whatever the interface language is, giving one figure file
        // for each.
        for (Lang lang : {Lang(Lang::en), Lang(Lang::zhHans)}) {
            PointImage::Options options;
            options.figure = 2;
            options.maxEdge = 2000;
            options.language = lang.rawValue();
            // The screen is 512 × 320 in pixels and in points alike, so one pixel equals one point
            // here, and there are no marks to draw.
            const auto png = PointImage::make(screen, QSizeF(512, 320), {}, options);
            if (!png) endWith(1, QStringLiteral("FAIL render_generated_figure"));
            ++passed;
            write(QStringLiteral("figure-") + lang.rawValue() + QStringLiteral(".png"), *png);
        }
    }

    // A file that cannot be written ends the run: it must not look like a pass.
    void write(const QString& name, const QByteArray& data) const {
        if (!PrivateFile::replace(root + QLatin1Char('/') + name, data, PrivateFile::Mode::userFile).inPlace())
            endWith(1, QStringLiteral("FAIL write ") + name);
    }

    void readPcm() {
        const QString path = root + QStringLiteral("/real-synthetic.pcm");
        // A missing recording is allowed: session() then sends one silent frame instead.
        if (!QFileInfo::exists(path)) return;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            QTextStream(stderr) << "读不出 " << path << Qt::endl;
            endWith(1);
        }
        // Reading one byte past the limit makes an over-long file visible: it yields 960001 bytes
        // and fails the size check, where a read of exactly the limit would cut it unnoticed. The
        // size must also be even, as a sample takes two bytes.
        pcm = file.read(kMaxPcmBytes + 1);
        check(!pcm->isEmpty() && pcm->size() <= kMaxPcmBytes && pcm->size() % 2 == 0, "bounded_synthetic_audio");
    }

    // "passed" can be a constant because a failed check has already ended the process. Call this
    // after session(), which fills in the transcript.
    void finishResult() {
        QJsonObject result{{"passed", true}, {"scenario", scenario}, {"checks", passed}};
        if (pcm) {
            result.insert("raw", raw);
            result.insert("text", text);
            result.insert("output_lang", Plan::of(scenario).target.rawValue());
        }
        const QByteArray json = QJsonDocument(result).toJson(QJsonDocument::Compact);
        write(QStringLiteral("result.json"), json);
        QTextStream(stdout) << QString::fromUtf8(json) << Qt::endl;
    }
};

// Hands the recording over at the pace of a live capture; stops when cancelled.
QCoro::Task<void> feedAudio(std::shared_ptr<CloudStream> stream, QByteArray pcm, std::shared_ptr<bool> cancelled) {
    // The stream, samples and flag are taken by value because the coroutine keeps running after
    // the expression that started it. The flag is looked at before each piece, so a cancel takes
    // effect within about 100 ms, and mid() shortens the last piece by itself.
    for (qsizetype at = 0; at < pcm.size(); at += kPcmPiece) {
        if (*cancelled) co_return;
        stream->audio(pcm.mid(at, kPcmPiece));
        co_await QCoro::sleepFor(100ms);
    }
}

// Returns on readiness, on failure or after 12 s without saying which; the caller has to ask the
// stream.
QCoro::Task<void> awaitReady(const CloudStream& stream) {
    const auto deadline = std::chrono::steady_clock::now() + 12s;
    while (!stream.readyAfter() && !stream.failure() && std::chrono::steady_clock::now() < deadline)
        co_await QCoro::sleepFor(10ms);
}

void capabilityChecks(Checker& c, CloudStream& stream, const Plan& plan) {
    HintModel model;
    QList<Lang> offered;
    // Codes that Lang does not know are dropped, so they cannot enable the model.
    for (const QString& code : stream.outputLanguageAvailability().languages)
        if (auto lang = Lang::fromRaw(code)) offered << *lang;
    model.setOutputLanguages(offered);
    model.setOutputLanguageEnabled(offered.contains(Lang::current()));
    // A legacy service must leave the capsule disabled; in the other scenarios the offer has to
    // include the current interface language.
    c.check(plan.legacy ? !model.outputLanguageEnabled() : model.outputLanguageEnabled(), "capability_gate");
    // "system" stands for a setting rather than a concrete language, so the stream must refuse it
    // as a target.
    c.check(!stream.setOutputLanguage(QStringLiteral("system")), "reject_system_code");
}

// A failed outcome is right in the failure scenarios and wrong elsewhere, and the reverse holds
// for success. After a failure the stream may not report a confirmed language either.
void judge(Checker& c, const CloudStream& stream, const StreamOutcome& o, const Plan& plan) {
    if (!o.ok) {
        QTextStream(stdout) << "TEST_RESULT_FAILURE " << o.reason << Qt::endl;
        c.check(isFailureScenario(c.scenario), "successful_result_required");
        c.check(!stream.confirmedOutputLanguage(), "failure_unconfirmed");
        return;
    }
    c.check(!isFailureScenario(c.scenario), "failure_must_not_return_text");
    c.check(!o.text.isEmpty(), "result_text");
    const std::optional<QString> confirmed = stream.confirmedOutputLanguage();
    // A legacy service confirms no language, so the expected value is nothing rather than the
    // plan's target.
    const std::optional<QString> target = plan.legacy ? std::nullopt : std::optional<QString>(plan.target.rawValue());
    c.check(confirmed == target, "confirmed_target");
    c.raw = o.raw;
    c.text = o.text;
}

// The order matters: feed, wait for readiness, choose a language live, drain the audio, finish.
// The closing checks then show that a finished or cancelled stream takes no further language and
// that a new model starts from its defaults.
QCoro::Task<void> session(Checker& c, std::shared_ptr<CloudStream> stream) {
    const Plan plan = Plan::of(c.scenario);
    c.readPcm();
    auto cancelled = std::make_shared<bool>(false);
    std::optional<QCoro::Task<void>> audio;
    // A QCoro task starts running when it is created, so audio already flows while the session
    // waits for readiness.
    if (c.pcm) audio.emplace(feedAudio(stream, *c.pcm, cancelled));
    co_await awaitReady(*stream);
    if (const auto failure = stream->failure()) QTextStream(stdout) << "TEST_STREAM_FAILURE " << *failure << Qt::endl;
    capabilityChecks(c, *stream, plan);
    // The flag stops the feeder, and the feeder is awaited before the stream is cancelled; no
    // piece can then reach a stream that is already closed.
    if (plan.cancel) {
        c.check(stream->setOutputLanguage(QStringLiteral("en")), "select_before_cancel");
        *cancelled = true;
        if (audio) co_await std::move(*audio);
        stream->cancel();
        c.check(!stream->setOutputLanguage(QStringLiteral("fr")), "closed_cannot_change");
        c.sessionReset("finished_or_cancelled_session_reset");
        co_return;
    }
    if (plan.liveSelection) c.check(stream->setOutputLanguage(plan.liveSelection->rawValue()), "live_selection");
    // The whole recording has to be handed over before finish(). Without one, a single frame of
    // zeros stands in, so the session still carries some audio.
    if (audio)
        co_await std::move(*audio);
    else
        stream->audio(QByteArray(CloudStream::kFrameBytes, '\0'));
    const StreamOutcome outcome = co_await stream->finish(QJsonArray(), plan.target.rawValue());
    judge(c, *stream, outcome, plan);
    c.check(!stream->setOutputLanguage(QStringLiteral("ja")), "finished_cannot_change");
    c.sessionReset("finished_or_cancelled_session_reset");
}

// ---- the HUD scenario

constexpr double kButtonWidth = 128, kPickerWidth = 260;
// Fractions of a region's width, including points close to both edges. On the 128-wide button,
// 0.02 lands at x = 3 and 0.98 at x = 125 after rounding.
const double kProbes[] = {0.02, 0.17, 0.33, 0.5, 0.83, 0.98};

// Regions are told apart by width, within 1, so kButtonWidth and kPickerWidth must follow the
// layout; a changed width shows up here as a null result.
HUDHitRegionView* regionOfWidth(PassThroughHost& host, double width) {
    for (HUDHitRegionView* r : host.hitRegions())
        if (std::abs(r->width() - width) < 1) return r;
    return nullptr;
}

// Host coordinates make frames from different moments comparable and allow the clipping test in
// phaseD.
QRect inHost(QWidget* region, PassThroughHost& host) { return QRect(region->mapTo(&host, QPoint(0, 0)), region->size()); }

// Delivers the queued layout requests at once, so that the sizes read next are up to date.
void layOut(QWidget* w) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    w->updateGeometry();
}

// A left click with Alt held, as the overlay gets one: the press sent to its window, the release
// posted behind it and then taken from the queue.
void click(PointOverlay& overlay, QWidget* region, QPointF at) {
    QWindow* window = overlay.window()->windowHandle();
    if (!window) endWith(1);
    const QPointF local = region->mapTo(overlay.window(), at.toPoint());
    const QPointF global = overlay.window()->mapToGlobal(local.toPoint());
    auto* press = new QMouseEvent(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::AltModifier);
    auto* release = new QMouseEvent(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::AltModifier);
    // postEvent takes ownership of the release, whereas sendEvent leaves the press with the
    // caller, hence the single delete. With the release already queued, it is there for any code
    // that waits for it while handling the press.
    QCoreApplication::postEvent(window, release);
    QCoreApplication::sendEvent(window, press);
    delete press;
    QCoreApplication::sendPostedEvents(window, QEvent::MouseButtonRelease);
}

// The phases share this state: phaseA records the frame that phaseC compares, and the selection
// count must be 0 in phaseB and 1 in phaseE.
struct HUDRun {
    PointOverlay& overlay;
    PassThroughHost& host;
    int selections = 0;
    int probes = 0;
    QRect buttonFrame;

    HUDHitRegionView* button() { return regionOfWidth(host, kButtonWidth); }
    void countSelections() {
        // The callback holds this object's address, so the HUDRun must stay where it is from here
        // on.
        overlay.hint()->onOutputLanguage = [this](Lang) { ++selections; };
    }
    // The fixed values stand for checks that end the process when they fail, so build this after
    // phaseE has passed. The probe count is real: 4 regions × 6 points = 24.
    QByteArray result() const {
        const QJsonObject o{{"passed", true},         {"native_toggle_and_selection", true},
                            {"hit_checks", probes},   {"pending_visible_disabled", true},
                            {"ready_frame_unchanged", true}, {"key_window_acquired", false},
                            {"canvas_marks_created", 0}};
        return QJsonDocument(o).toJson(QJsonDocument::Compact);
    }

    // Clicks the button while the languages are still pending. Nothing may come of it, which
    // phaseB verifies after a pause.
    void phaseA() {
        HUDHitRegionView* b = button();
        if (!b) endWith(1, QStringLiteral("FAIL no actual language button region"));
        buttonFrame = inHost(b, host);
        click(overlay, b, QRectF(b->rect()).center());
    }

    void phaseB() {
        const HintModel& m = *overlay.hint();
        if (!capsuleVisible(m) || m.outputLanguageEnabled() || m.outputLanguagePickerOpen() || selections != 0)
            endWith(1, QStringLiteral("FAIL pending language button should be present but disabled"));
        QList<Lang> all;
        // Reports readiness with each concrete language; Lang::system is left out because it is no
        // target of its own.
        for (Lang l : Lang::allCases())
            if (l != Lang::system) all << l;
        overlay.hint()->updateOutputLanguageAvailability(all, true);
    }

    // The button must keep its exact frame when it becomes enabled, so that it does not shift
    // under the pointer. The second click should then open the picker.
    void phaseC() {
        layOut(&host);
        HUDHitRegionView* b = button();
        if (!b || inHost(b, host) != buttonFrame) endWith(1, QStringLiteral("FAIL language button moved after readiness"));
        click(overlay, b, QRectF(b->rect()).center());
    }

    void phaseD() {
        layOut(&host);
        const QList<HUDHitRegionView*> regions = host.hitRegions();
        // With the picker open the host must offer exactly four regions; a new control in the
        // toolbar changes this number.
        if (!overlay.hint()->outputLanguagePickerOpen() || regions.size() != 4)
            endWith(1, QStringLiteral("FAIL popup native hit regions"));
        PointCanvas* canvas = overlay.canvas();
        for (HUDHitRegionView* r : regions) {
            if (!host.rect().contains(inHost(r, host))) endWith(1, QStringLiteral("FAIL clipped language picker"));
            for (double f : kProbes) {
                // Asks the canvas who would receive a click at this point. The canvas itself, or
                // nobody, means the click would miss the control above it.
                QWidget* hit = canvas->hitTest(r->mapTo(canvas, QPointF(f * r->width(), r->height() / 2.0).toPoint()));
                if (!hit || hit == canvas) endWith(1, QStringLiteral("FAIL language toolbar hit fell through to canvas"));
                ++probes;
            }
        }
        HUDHitRegionView* picker = regionOfWidth(host, kPickerWidth);
        const qsizetype i = overlay.hint()->outputLanguages().indexOf(Lang::en);
        if (!picker || i < 0) endWith(1);
        click(overlay, picker, cellCentre(*picker, overlay.hint()->outputLanguages().size(), i));
    }

    // The centre of language i's cell: two columns inset 16 with a gap of 6, rows 32 apart, the
    // bottom row's centre 30 above the bottom edge.
    static QPointF cellCentre(const QWidget& picker, qsizetype n, qsizetype i) {
        // With a 260-wide picker each column is (260 − 32 − 6) / 2 = 111 wide, so the centres lie
        // at x = 71.5 and 188.5. For n = 5 and i = 2 there are 3 rows, the cell is in row 1,
        // column 0, and its centre is 32 + 30 = 62 above the bottom edge.
        const qsizetype rows = (n + 1) / 2, row = i / 2, column = i % 2;
        const double fromBottom = double(rows - row - 1) * 32 + 30;
        const double w = (picker.width() - 32 - 6) / 2.0;
        return {w / 2 + 16 + (w + 6) * double(column), picker.height() - fromBottom};
    }

    // One selection means the pending click did nothing and the picker click counted once. An
    // empty canvas shows that no click drew a mark, and the missing focus window that the overlay
    // took no keyboard focus.
    bool phaseE() const {
        const HintModel& m = *overlay.hint();
        return m.outputLanguage() == Lang::en && !m.outputLanguagePickerOpen() && selections == 1 &&
               overlay.canvas()->marks().isEmpty() && !QGuiApplication::focusWindow();
    }
};

// The pauses return control to the event loop, so the overlay can act on one phase before the next
// one reads its state.
QCoro::Task<void> clickThrough(HUDRun& r) {
    co_await QCoro::sleepFor(300ms);
    r.phaseA();
    co_await QCoro::sleepFor(150ms);
    r.phaseB();
    co_await QCoro::sleepFor(150ms);
    r.phaseC();
    co_await QCoro::sleepFor(150ms);
    r.phaseD();
    co_await QCoro::sleepFor(150ms);
}

}  // namespace

// Both judge() branches rely on this list: a scenario missing from it is expected to succeed.
bool isFailureScenario(const QString& scenario) {
    static const QStringList failures = {QStringLiteral("wrong_target"), QStringLiteral("missing_status"),
                                         QStringLiteral("unusable"), QStringLiteral("degraded"),
                                         QStringLiteral("explicit_failure")};
    return failures.contains(scenario);
}

QCoro::Task<int> run(QString root, QString scenario) {
    Offscreen::active = true;
    Checker c;
    c.root = root;
    c.scenario = scenario;
    c.modelChecks();
    c.headingChecks();
    c.figures();
    std::shared_ptr<CloudStream> stream = CloudStream::make(std::nullopt, Lang::current().rawValue(), QUuid::createUuid());
    // Status 2 sets a stream that could not be created apart from a failed check, which gives 1.
    if (!stream) endWith(2);
    co_await session(c, stream);
    c.finishResult();
    co_return 0;
}

QCoro::Task<int> runHUD(QString root) {
    Offscreen::active = true;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) co_return 2;
    PointOverlay overlay(screen);
    overlay.window()->move(-20000, -20000);
    // An empty list that is not final puts the capsule in the pending state which phaseA and
    // phaseB expect.
    overlay.hint()->updateOutputLanguageAvailability(QList<Lang>(), false);
    overlay.hint()->setCaption(QStringLiteral("Synthetic isolated HUD"));
    overlay.orderFront();
    // Moved again because showing a window can change its position; the test must stay off the
    // visible desktop.
    overlay.window()->move(-20000, -20000);
    PassThroughHost* host = overlay.host();
    if (!host) co_return 2;
    HUDRun r{overlay, *host};
    r.countSelections();
    co_await clickThrough(r);
    if (!r.phaseE()) endWith(1, QStringLiteral("FAIL selection, canvas or focus state"));
    const QByteArray json = r.result();
    // This Checker serves just for its write(), which ends the run if the file cannot be written.
    Checker writer;
    writer.root = root;
    writer.write(QStringLiteral("hud-result.json"), json);
    QTextStream(stdout) << QString::fromUtf8(json) << Qt::endl;
    overlay.orderOut();
    co_return 0;
}

}  // namespace OutputLanguageCheck
