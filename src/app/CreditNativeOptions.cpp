#include "app/CreditNativeOptions.h"

#include "app/ModePreconditions.h"

qint64 CreditNativeOptions::duration(const QStringList& args) {
    const int i = args.indexOf(QStringLiteral("--native-duration"), 1);
    if (i < 0 || i + 1 >= args.size()) return 300;
    return ModePreconditions::integer(args[i + 1]).value_or(300);
}

std::optional<CreditNativeOptions> CreditNativeOptions::parse(const QStringList& args, const QString& directory,
                                                              const QString& output) {
    const qint64 seconds = duration(args);
    if (seconds != 180 && seconds != 300) return std::nullopt;
    auto has = [&](const char* flag) { return args.mid(1).contains(QLatin1String(flag)); };
    CreditNativeOptions o;
    o.directory = directory;
    o.output = output;
    o.stream = has("--stream-300") || has("--stream-180");
    o.resumeCompleted = has("--resume-completed");
    o.crashAfterClaim = has("--crash-after-claim");
    o.adapter = has("--credit-point-adapter");
    o.inspectExisting = has("--inspect-existing");
    o.durationSeconds = int(seconds);
    return o;
}

std::optional<std::any> CreditNativeOptions::precondition(const Mode::Call& call) {
    auto options = parse(call.args, call.params.value(0), call.params.value(1));
    if (!options) return std::nullopt;
    return std::any(*options);
}
