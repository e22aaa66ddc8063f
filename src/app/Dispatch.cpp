#include "app/Dispatch.h"

#include "delivery/Corrections.h"
#include "platform/MainThread.h"
#include "speech/Vocab.h"
#include "ui/WheelGuard.h"

#include <QApplication>
#include <QTimer>

namespace Dispatch {
namespace {

QStringList& processArgs() {
    static QStringList list;
    return list;
}

// Index of the first argument (after the executable) that is one of the flags, or -1.
int firstIndex(const QStringList& args, const QStringList& flags) {
    for (int i = 1; i < args.size(); ++i)
        if (flags.contains(args[i])) return i;
    return -1;
}

QCoro::Task<> runTask(const Mode* mode, Mode::Call call) {
    const int status = co_await mode->taskHandler(std::move(call));
    QCoreApplication::exit(status);
}

}  // namespace

const QStringList& args() { return processArgs(); }
void setArgs(const QStringList& list) { processArgs() = list; }

QStringList fromArgv(int argc, char** argv) {
    QStringList list;
    for (int i = 0; i < argc; ++i) list << QString::fromLocal8Bit(argv[i]);
    return list;
}

std::optional<Decision> decide(const QList<Mode>& table, const QStringList& args, int from) {
    for (int row = std::max(from, 0); row < table.size(); ++row) {
        const Mode& mode = table[row];
        const int i = firstIndex(args, mode.flags);
        if (i < 0) continue;
        Decision d{&mode, row, Mode::Call{args, i, {}, {}}, 0};
        if (mode.byPosition) {
            if (i + mode.count >= args.size()) {
                if (!mode.missingIsBad) continue;
                d.status = 2;
                return d;
            }
            d.call.params = args.mid(i + 1, mode.count);
        }
        if (mode.precondition) {
            auto prepared = mode.precondition(d.call);
            if (!prepared) {
                d.status = 2;
                return d;
            }
            d.call.prepared = std::move(*prepared);
        }
        if (!mode.built()) continue;
        return d;
    }
    return std::nullopt;
}

bool isAgentBridge(const QStringList& args) { return args.size() >= 2 && args[1] == QLatin1String("mcp"); }

std::unique_ptr<QApplication> makeApplication(int& argc, char** argv, Mode::Display display) {
    // Without a display to open, a live mode still starts (off screen) and reports what it misses.
    if (display == Mode::Display::offscreen || qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    auto app = std::make_unique<QApplication>(argc, argv);
    // Modes and the tray application end on their own terms, never because a window closed.
    app->setQuitOnLastWindowClosed(false);
    // Scrolling a page never changes a setting, in every window a mode or the application opens.
    WheelGuard::install(app.get());
    // Recognition is steered by the words of the user's own fixes, which delivery learns.
    Vocab::setLearnedWords([] { return Corrections::shared().learnedWords(); });
    return app;
}

int run(Decision& d) {
    if (d.status != 0 || !d.mode) return d.status;
    assertMainThread();
    switch (d.mode->run) {
    case Mode::Run::synchronous:
    case Mode::Run::inlined:
        return d.mode->syncHandler(d.call);
    case Mode::Run::task:
        // Started from the event loop, so that a task ending at once still reaches a running loop.
        QTimer::singleShot(0, [mode = d.mode, call = d.call] { runTask(mode, call); });
        return QCoreApplication::exec();
    }
    return 0;
}

std::optional<int> runStage(const QList<Mode>& table, const QStringList& args,
                            const std::function<void(Mode::Display)>& ensureApp) {
    for (int from = 0;;) {
        auto d = decide(table, args, from);
        if (!d) return std::nullopt;
        if (d->status != 0) return d->status;
        ensureApp(d->mode->display);
        const int status = run(*d);
        if (!d->mode->thenNext) return status;
        from = d->row + 1;
    }
}

}  // namespace Dispatch
