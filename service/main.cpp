// vorntide-cloud: the local stand-in for the cloud service (web host and API host on loopback).
//
// Adding endpoints: put a route group in its own file (e.g. service/AuthRoutes.cpp) with a function
// `void installAuthRoutes(CloudServer &server)` that calls server.web().route(...) / server.api().route(...)
// or .socket(...), and register it with one line at file scope:
//     static const RouteRegistration registration("auth", &installAuthRoutes);
// Nothing here needs to change. See HealthRoutes.cpp for a small example.
//
// Flags: --web-port N, --api-port N (0, the default, picks free ports), --port-file PATH (written
// once both hosts listen: "web=N" and "api=N" lines), --log PATH (JSON lines of every request and
// frame), --scenario NAME (or VORNTIDE_CLOUD_SCENARIO; see Scenario.h), --updates DIR (served under
// /updates/ on the web host: the update feed and its archives), --state-dir DIR (tokens and durable
// operations survive a restart), --isolated (/health declares an isolated test server),
// --slow-result-seconds N (how long the slow-result scenario holds a durable result), --slow-stream-ms N
// (how long it holds a stream's result).

#include "Accounts.h"
#include "CloudServer.h"
#include "CreditOperations.h"
#include "RequestLog.h"
#include "RouteRegistry.h"
#include "Scenario.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSaveFile>

#include <cstdio>

namespace {

bool writePortFile(const QString &path, quint16 web, quint16 api)
{
    if (path.isEmpty())
        return true;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QStringLiteral("web=%1\napi=%2\n").arg(web).arg(api).toUtf8());
    return file.commit();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vorntide-cloud"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local stand-in for the Vorn Tide cloud service"));
    parser.addHelpOption();
    const QCommandLineOption webPort("web-port", "Web host port (0: a free port).", "port", "0");
    const QCommandLineOption apiPort("api-port", "API host port (0: a free port).", "port", "0");
    const QCommandLineOption portFile("port-file", "Where to write the chosen ports.", "path");
    const QCommandLineOption logFile("log", "JSON-lines request log.", "path");
    const QCommandLineOption scenarioOpt("scenario", "Scripted behaviour: " + Scenarios::names().join(", "), "name");
    const QCommandLineOption updatesOpt("updates", "Folder served under /updates/ on the web host.", "dir");
    const QCommandLineOption stateOpt("state-dir", "Keeps tokens and durable operations here across restarts.", "dir");
    const QCommandLineOption isolatedOpt("isolated", "Declares an isolated test server on /health.");
    const QCommandLineOption slowOpt("slow-result-seconds", "How long slow-result holds a durable result (1 to 600).", "seconds", "10");
    const QCommandLineOption slowStreamOpt("slow-stream-ms", "How long slow-result holds a stream's result (0 to 600000).", "ms", "3000");
    parser.addOptions({webPort, apiPort, portFile, logFile, scenarioOpt, updatesOpt, stateOpt, isolatedOpt, slowOpt, slowStreamOpt});
    parser.process(app);

    QString scenarioName = parser.value(scenarioOpt);
    if (scenarioName.isEmpty())
        scenarioName = qEnvironmentVariable("VORNTIDE_CLOUD_SCENARIO", QStringLiteral("normal"));
    Scenario scenario = Scenario::Normal;
    if (!Scenarios::parse(scenarioName, scenario)) {
        std::fprintf(stderr, "vorntide-cloud: unknown scenario \"%s\" (known: %s)\n", qPrintable(scenarioName),
                     qPrintable(Scenarios::names().join(", ")));
        return 2;
    }

    RequestLog log;
    if (!log.open(parser.value(logFile))) {
        std::fprintf(stderr, "vorntide-cloud: cannot open the log %s\n", qPrintable(parser.value(logFile)));
        return 1;
    }

    CloudServer server(log, scenario);
    server.setUpdatesDir(parser.value(updatesOpt));
    server.setIsolated(parser.isSet(isolatedOpt));
    const int slow = parser.value(slowOpt).toInt();
    if (slow < 1 || slow > 600) {
        std::fprintf(stderr, "vorntide-cloud: --slow-result-seconds takes 1 to 600\n");
        return 1;
    }
    server.setSlowResultMs(slow * 1000);
    bool streamNumber = false;
    const int slowStream = parser.value(slowStreamOpt).toInt(&streamNumber);
    if (!streamNumber || slowStream < 0 || slowStream > 600000) {
        std::fprintf(stderr, "vorntide-cloud: --slow-stream-ms takes 0 to 600000\n");
        return 1;
    }
    server.setSlowStreamMs(slowStream);
    if (parser.isSet(stateOpt)) {
        Accounts::shared().persistIn(parser.value(stateOpt));
        CreditOperations::shared().persistIn(parser.value(stateOpt));
    }
    RouteRegistry::installAll(server);
    if (!server.listen(parser.value(webPort).toUShort(), parser.value(apiPort).toUShort())) {
        std::fprintf(stderr, "vorntide-cloud: cannot listen on the requested ports\n");
        return 1;
    }
    if (!writePortFile(parser.value(portFile), server.web().port(), server.api().port())) {
        std::fprintf(stderr, "vorntide-cloud: cannot write the port file\n");
        return 1;
    }
    std::printf("web http://127.0.0.1:%u\napi http://127.0.0.1:%u\n", server.web().port(), server.api().port());
    std::fflush(stdout);
    log.note("listening", {{"web", server.web().port()}, {"api", server.api().port()},
                           {"scenario", Scenarios::name(scenario)}});
    return app.exec();
}
