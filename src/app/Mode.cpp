/*
 * Builds table rows by chaining: a static function returns a fresh row, and each setter changes
 * that row in place and returns it for the next call.
 */
#include "app/Mode.h"

// With the flag at index 2 of 4 arguments, after(1) gives args[3] and after(2) gives nothing. An
// index of -1 means no flag was found.
std::optional<QString> Mode::Call::after(int k) const {
    const int i = index + k;
    if (index < 0 || k < 1 || i >= args.size()) return std::nullopt;
    return args[i];
}

QStringList Mode::Call::rest() const { return index < 0 ? QStringList() : args.mid(index + 1); }

bool Mode::Call::has(const QString& flag) const { return args.mid(1).contains(flag); }

Mode Mode::present(const QString& flag) { return present(QStringList{flag}); }

Mode Mode::present(const QStringList& flags) {
    Mode m;
    m.flags = flags;
    return m;
}

Mode Mode::positional(const QString& flag, int count) {
    Mode m;
    m.flags = {flag};
    m.count = count;
    m.byPosition = true;
    return m;
}

Mode& Mode::required() {
    missingIsBad = true;
    return *this;
}

Mode& Mode::when(Precondition check) {
    precondition = std::move(check);
    return *this;
}

Mode& Mode::liveDisplay() {
    display = Display::live;
    return *this;
}

Mode& Mode::doubledScale() {
    doubled = true;
    return *this;
}

// The run kind and its handler are set together because built() tests only the handler that
// belongs to the kind.
Mode& Mode::sync(SyncHandler handler) {
    run = Run::synchronous;
    syncHandler = std::move(handler);
    return *this;
}

Mode& Mode::inlined(SyncHandler handler) {
    run = Run::inlined;
    syncHandler = std::move(handler);
    return *this;
}

Mode& Mode::task(TaskHandler handler) {
    run = Run::task;
    taskHandler = std::move(handler);
    return *this;
}

Mode& Mode::continuing() {
    thenNext = true;
    return *this;
}
