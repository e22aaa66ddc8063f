#pragma once
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <any>
#include <functional>
#include <optional>

// One command-line mode: how its flag is recognised, what must hold before it runs, how it runs.
// Rows are built in one line each in ModeTable.cpp, e.g.
//   Mode::positional("--snapshot-help", 1).sync(runHelpSnapshot),
//   Mode::present("--reliability-check").task(runReliabilityCheck),
struct Mode {
    // What a handler gets: the whole argument list, where its flag stood and what the
    // preconditions worked out (a resolved folder, a port, parsed options).
    struct Call {
        QStringList args;    // element 0 is the executable
        int index = -1;      // position of the flag in args
        QStringList params;  // the required arguments after the flag
        std::any prepared;   // from the precondition; empty when the row has none

        // The k-th argument after the flag (1-based), when there is one.
        std::optional<QString> after(int k) const;
        // Every argument after the flag.
        QStringList rest() const;
        // Whether `flag` is any element of args.
        bool has(const QString& flag) const;
    };

    // Checks the environment and folder layout; an empty result refuses the run (status 2).
    // What it returns reaches the handler as Call::prepared.
    using Precondition = std::function<std::optional<std::any>(const Call&)>;
    using SyncHandler = std::function<int(const Call&)>;
    using TaskHandler = std::function<QCoro::Task<int>(Call)>;

    enum class Run {
        synchronous,  // runs on the GUI thread; its return value is the status
        task,         // started as a task, then the event loop runs until it ends with its status
        inlined,      // the handler prints its lines, runs the event loop itself if it needs one
    };
    enum class Display {
        offscreen,  // headless: the offscreen platform is chosen before the application object exists
        live,       // needs the real display (xcb)
    };

    QStringList flags;  // any of them matches (exact, case-sensitive, whole argument)
    int count = 0;      // required arguments after the flag; 0: the flag may stand anywhere
    bool byPosition = false;  // positional: counts only with its arguments after it
    bool missingIsBad = false;  // a positional flag without its arguments ends with status 2
    Precondition precondition;
    Run run = Run::synchronous;
    Display display = Display::offscreen;
    SyncHandler syncHandler;  // synchronous and inline rows
    TaskHandler taskHandler;  // task rows
    bool thenNext = false;    // when the synchronous handler returns, testing goes on with the next row
    bool doubled = false;     // drawn at twice the size in points (QT_SCALE_FACTOR=2 before the application)

    static Mode present(const QString& flag);
    static Mode present(const QStringList& flags);
    static Mode positional(const QString& flag, int count);

    Mode& required();  // missing arguments: status 2 instead of skipping the row
    Mode& when(Precondition check);
    Mode& liveDisplay();
    Mode& doubledScale();
    Mode& sync(SyncHandler handler);
    Mode& inlined(SyncHandler handler);
    Mode& task(TaskHandler handler);
    Mode& continuing();

    // A row whose handler is not built yet still checks its invocation (a bad one ends with status 2);
    // a good one falls through as an unknown argument would.
    bool built() const { return run == Run::task ? bool(taskHandler) : bool(syncHandler); }
};
