/*
 * Checks how an argument list picks a row of a mode table, which status results and how the chosen
 * handler is run. Dispatch::decide selects the row and applies its precondition, Dispatch::run
 * executes the decision, and Dispatch::runStage takes a whole table through both. A refused
 * precondition shows up as status 2, while a row that does not apply leaves no decision at all.
 * The remaining tests call the option parser and the preconditions directly; since many of these
 * read environment variables, EnvGuard restores the process environment after each such test.
 */
#include "app/CreditNativeOptions.h"
#include "app/Dispatch.h"
#include "app/ModePreconditions.h"
#include "modes/ModeTable.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>

namespace {

// Sets or removes environment variables for one test and puts them back afterwards.
class EnvGuard {
public:
    // The old value is saved before each change, so changing one name twice leaves two entries.
    void set(const char* name, const QByteArray& value) {
        remember(name);
        qputenv(name, value);
    }
    void unset(const char* name) {
        remember(name);
        qunsetenv(name);
    }
    ~EnvGuard() {
        // Going backwards matters when a name was changed more than once. After a set to
        // "/tmp/somewhere" and an unset, the entries are the original and "/tmp/somewhere"; in
        // reverse order the original is written last and stays.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                qputenv(it->first, *it->second);
            else
                qunsetenv(it->first);
        }
    }

private:
    void remember(const char* name) {
        std::optional<QByteArray> old;
        // An unset variable is kept as an empty optional, apart from one set to an empty value, so
        // that it is removed again instead of being left defined.
        if (qEnvironmentVariableIsSet(name)) old = qgetenv(name);
        saved_.emplace_back(name, old);
    }
    // Names are stored as bare pointers and must outlive the guard; string literals do.
    std::vector<std::pair<const char*, std::optional<QByteArray>>> saved_;
};

// Status 0 stands both for "no row applies" and for an accepted row, so flag has to be read to
// tell them apart.
struct Outcome {
    QString flag;  // first flag of the chosen row, empty when none applies
    int status = 0;
    QStringList params;
};

// Stops after decide and leaves out Dispatch::run, so the real tables can be tried without
// carrying out their modes. The program name is put in front because element 0 is not searched for
// flags.
Outcome outcome(const QList<Mode>& table, const QStringList& argv) {
    const auto d = Dispatch::decide(table, QStringList{"vorntide"} + argv);
    if (!d) return {};
    return {d->mode->flags.first(), d->status, d->call.params};
}

// Stage A, then stage B, as the entry tests them (the agent bridge is tested on its own).
Outcome realOutcome(const QStringList& argv) {
    Outcome a = outcome(ModeTable::stageA(), argv);
    // A refused stage A row still has its flag, with status 2, so it ends the search just as an
    // accepted one does.
    return a.flag.isEmpty() ? outcome(ModeTable::stageB(), argv) : a;
}

Mode::SyncHandler returns(int status) {
    return [status](const Mode::Call&) { return status; };
}

}  // namespace

TEST(Dispatch, ArgumentListsChooseTheirModeAndStatus) {
    EnvGuard env;
    // Some preconditions read this variable, so a value inherited from the surrounding shell could
    // change the results.
    env.unset("DADIDU_DADUZED_ODO");
    const struct {
        QStringList argv;
        QString flag;
        int status;
    } cases[] = {
        {{}, "", 0},
        {{"--quiet"}, "", 0},
        {{"--unknown", "x"}, "", 0},
        {{"--make-icon"}, "", 0},  // missing OUT: skipped, the application starts
        {{"--make-icon", "out.png"}, "--make-icon", 0},
        {{"--quiet", "--make-icon", "out.png", "--extra"}, "--make-icon", 0},
        {{"--make-icon", "--quiet"}, "--make-icon", 0},  // the argument is taken whatever it looks like
        {{"--point-demo", "in.png"}, "", 0},
        {{"--point-demo", "in.png", "out.png"}, "--point-demo", 0},
        {{"--isolated-live-path-check"}, "--isolated-live-path-check", 2},
        {{"--isolated-live-path-check", "0"}, "--isolated-live-path-check", 2},
        {{"--isolated-live-path-check", "70000"}, "--isolated-live-path-check", 2},
        {{"--isolated-live-path-check", "80a"}, "--isolated-live-path-check", 2},
        {{"--isolated-service-probe-check"}, "--isolated-service-probe-check", 2},
        {{"--isolated-service-probe-check", "65536"}, "--isolated-service-probe-check", 2},
        {{"--isolated-offline-account-check"}, "--isolated-offline-account-check", 2},
        {{"--isolated-offline-account-check", "admin"}, "--isolated-offline-account-check", 2},
        {{"--credit-native-check", "D", "O", "--native-duration", "200"}, "--credit-native-check", 2},
        {{"--credit-native-check", "D", "O", "--native-duration", "x"}, "--credit-native-check", 0},  // 300: valid
        {{"--credit-native-check", "D"}, "", 0},
        // stage A wins over stage B whatever the argument order
        {{"--make-icon", "out.png", "--isolated-live-path-check"}, "--isolated-live-path-check", 2},
    };
    // "--point-demo in.png" lacks one of two parameters, so its row is passed over and the flag
    // stays empty. Port 70000 is above 65535, so there the row is chosen but refused, which gives
    // 2.
    for (const auto& c : cases) {
        const Outcome o = realOutcome(c.argv);
        EXPECT_EQ(o.flag, c.flag) << c.argv.join(' ').toStdString();
        EXPECT_EQ(o.status, c.status) << c.argv.join(' ').toStdString();
    }
}

TEST(Dispatch, LivePathCheckRefusesAnAccountFolder) {
    EnvGuard env;
    env.set("DADIDU_DADUZED_ODO", "/tmp/somewhere");
    // Port 8080 is valid in both calls, so the variable alone decides between 2 and 0.
    EXPECT_EQ(realOutcome({"--isolated-live-path-check", "8080"}).status, 2);
    env.unset("DADIDU_DADUZED_ODO");
    EXPECT_EQ(realOutcome({"--isolated-live-path-check", "8080"}).status, 0);
}

TEST(Dispatch, RowOrderWinsOverArgumentOrderAndParamsAreTaken) {
    const QList<Mode> table = {
        Mode::positional("--snapshot", 1).sync(returns(0)),
        Mode::positional("--snapshot-hud", 1).sync(returns(0)),
        Mode::present({"--either", "--or"}).sync(returns(0)),
        Mode::positional("--needs", 2).required().sync(returns(0)),
        Mode::positional("--unbuilt", 1),
        Mode::positional("--later", 1).sync(returns(0)),
    };
    // Both rows match. "--snapshot" stands earlier in the table and wins although it comes later
    // in the arguments, and it takes the word after its own flag.
    Outcome o = outcome(table, {"--snapshot-hud", "a.png", "--snapshot", "b.png"});
    EXPECT_EQ(o.flag, "--snapshot");
    EXPECT_EQ(o.params, QStringList{"b.png"});
    // Only the first occurrence of a positional flag counts.
    o = outcome(table, {"--snapshot-hud", "--snapshot-hud", "x"});
    // The first occurrence takes the next word as its parameter, even though that word is the flag
    // again; "x" is left over.
    EXPECT_EQ(o.params, QStringList{"--snapshot-hud"});
    // As the last word the flag has nothing after it to take, so the row does not apply.
    o = outcome(table, {"x", "--snapshot-hud"});
    EXPECT_EQ(o.flag, "");
    // Either spelling selects the row, and outcome reports the first one listed.
    EXPECT_EQ(outcome(table, {"--or"}).flag, "--either");
    // Because of required(), a missing parameter gives status 2; a plain positional row would be
    // skipped.
    EXPECT_EQ(outcome(table, {"--needs", "one"}).status, 2);
    o = outcome(table, {"--needs", "one", "two"});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.params, (QStringList{"one", "two"}));
    // A row without a handler falls through to the next match.
    o = outcome(table, {"--unbuilt", "x", "--later", "y"});
    EXPECT_EQ(o.flag, "--later");
    // The executable path is never a flag.
    EXPECT_FALSE(Dispatch::decide(table, {"--or"}));
}

TEST(Dispatch, AgentBridgeOnlyAsTheFirstArgument) {
    EXPECT_TRUE(Dispatch::isAgentBridge({"vorntide", "mcp"}));
    EXPECT_TRUE(Dispatch::isAgentBridge({"vorntide", "mcp", "--quiet"}));
    // The word counts at index 1 alone and in this exact letter case.
    EXPECT_FALSE(Dispatch::isAgentBridge({"vorntide", "--quiet", "mcp"}));
    EXPECT_FALSE(Dispatch::isAgentBridge({"vorntide", "MCP"}));
    EXPECT_FALSE(Dispatch::isAgentBridge({"vorntide"}));
}

TEST(Dispatch, RunPatternsGiveTheHandlersStatus) {
    const QList<Mode> table = {
        Mode::present("--sync").sync(returns(7)),
        Mode::present("--inline").inlined(returns(3)),
        Mode::present("--task").task([](Mode::Call call) -> QCoro::Task<int> {
            // The timer makes the coroutine really suspend, so run has to keep events going until
            // it ends and then return its value.
            QTimer timer;
            timer.start(10);
            co_await timer;
            // The handler can look for further flags besides the one that selected its row.
            co_return call.has("--five") ? 5 : 0;
        }),
        Mode::present("--bad").when([](const Mode::Call&) { return std::optional<std::any>(); }).sync(returns(0)),
    };
    auto runOf = [&](const QStringList& argv) {
        auto d = Dispatch::decide(table, QStringList{"vorntide"} + argv);
        // No handler here returns -1, so it marks "no row" without being mistaken for a status.
        return d ? Dispatch::run(*d) : -1;
    };
    EXPECT_EQ(runOf({"--sync"}), 7);
    EXPECT_EQ(runOf({"--inline"}), 3);
    EXPECT_EQ(runOf({"--task", "--five"}), 5);
    // The precondition gives an empty optional, so the status is 2 and not the 0 of the handler.
    EXPECT_EQ(runOf({"--bad"}), 2);
}

TEST(Dispatch, PreconditionResultReachesTheHandler) {
    QString seen;
    const QList<Mode> table = {
        Mode::positional("--port", 1).when(ModePreconditions::livePathPort).sync([&](const Mode::Call& c) {
            // The precondition hands over a parsed int in a std::any, so "+8080" arrives as 8080.
            // The cast must name the exact stored type, or it throws.
            seen = QString::number(std::any_cast<int>(c.prepared));
            return 0;
        }),
    };
    EnvGuard env;
    // This precondition refuses while the variable is set, whatever the port.
    env.unset("DADIDU_DADUZED_ODO");
    auto d = Dispatch::decide(table, {"vorntide", "--port", "+8080"});
    ASSERT_TRUE(d);
    EXPECT_EQ(Dispatch::run(*d), 0);
    EXPECT_EQ(seen, "8080");
}

TEST(CreditNativeOptions, DurationAndFlags) {
    const struct {
        QStringList rest;
        qint64 duration;
    } cases[] = {
        {{}, 300},
        {{"--native-duration"}, 300},
        {{"--native-duration", "180"}, 180},
        {{"--native-duration", "+180"}, 180},
        {{"--native-duration", "-180"}, -180},
        {{"--native-duration", "18O"}, 300},
        {{"--native-duration", " 180"}, 300},
        {{"--native-duration", "200", "--native-duration", "180"}, 200},  // the first occurrence
        {{"--native-duration", "99999999999999999999999"}, 300},
    };
    // Text that is not a whole number falls back to 300: "18O" ends in a letter, " 180" starts
    // with a space and the long row of nines does not fit in 64 bits. A readable number comes back
    // as it is, even 200 or -180, since duration does not judge whether the value is allowed.
    for (const auto& c : cases)
        EXPECT_EQ(CreditNativeOptions::duration(QStringList{"vorntide", "--credit-native-check", "D", "O"} + c.rest),
                  c.duration)
            << c.rest.join(' ').toStdString();

    const QStringList args{"vorntide", "--credit-native-check", "./d", "o.json", "--stream-180", "--inspect-existing",
                           "--native-duration", "180"};
    const auto o = CreditNativeOptions::parse(args, "./d", "o.json");
    ASSERT_TRUE(o);
    EXPECT_EQ(o->directory, "./d");  // not resolved
    EXPECT_TRUE(o->stream);
    EXPECT_TRUE(o->inspectExisting);
    // Options absent from the arguments stay false.
    EXPECT_FALSE(o->resumeCompleted || o->crashAfterClaim || o->adapter);
    EXPECT_EQ(o->durationSeconds, 180);
    // duration would report 200 here, but parse does not accept that length and returns nothing.
    EXPECT_FALSE(CreditNativeOptions::parse({"vorntide", "--native-duration", "200"}, "d", "o"));
}

TEST(ModePreconditions, OutputLanguageFolderNeedsItsWholeLayout) {
    // The folder name is part of what is checked, so the prefix of this template matters.
    QTemporaryDir dir("/tmp/vorn-output-check-XXXXXX");
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path();
    EnvGuard env;
    env.set("DUZIVO_STREAM_URL", "ws://127.0.0.1:9000/s");
    // This path and the account path below are spelt in a roundabout way. They have to be reduced
    // to root/home and root/account before comparison; the folder "x" is not created.
    env.set("CFFIXED_USER_HOME", QFile::encodeName(root + "/home/."));
    env.set("DADIDU_DADUZED_ODO", QFile::encodeName(root + "/x/../account"));
    const Mode::Call call{{"vorntide", "--output-language-check", root, "hud"}, 1, {root, "hud"}, {}};
    auto ok = ModePreconditions::outputLanguageFolder(call);
    ASSERT_TRUE(ok);
    EXPECT_EQ(std::any_cast<QString>(*ok), root);

    // From here each refusal has one cause: a broken variable is set right again before the next
    // one is broken.
    env.set("DUZIVO_STREAM_URL", "ws://example.com:9000/s");
    EXPECT_FALSE(ModePreconditions::outputLanguageFolder(call));
    env.set("DUZIVO_STREAM_URL", "ws://127.0.0.1:9000/s");
    env.set("CFFIXED_USER_HOME", "/tmp/elsewhere/home");
    EXPECT_FALSE(ModePreconditions::outputLanguageFolder(call));
    env.set("CFFIXED_USER_HOME", QFile::encodeName(root + "/home"));
    env.unset("DADIDU_DADUZED_ODO");
    EXPECT_FALSE(ModePreconditions::outputLanguageFolder(call));

    QTemporaryDir wrongName("/tmp/vorn-other-XXXXXX");
    const Mode::Call other{{}, 1, {wrongName.path(), "hud"}, {}};
    // The account and home paths fit the new folder, so the refusal points to the folder's name.
    env.set("DADIDU_DADUZED_ODO", QFile::encodeName(wrongName.path() + "/account"));
    env.set("CFFIXED_USER_HOME", QFile::encodeName(wrongName.path() + "/home"));
    EXPECT_FALSE(ModePreconditions::outputLanguageFolder(other));
}

TEST(ModePreconditions, PrivacyAndOfflineFoldersMustBeEmpty) {
    EnvGuard env;
    QTemporaryDir home("/tmp/vorn-privacy-check-XXXXXX");
    env.set("CFFIXED_USER_HOME", QFile::encodeName(home.path()));
    // An empty call is enough, since the folder comes from the environment.
    EXPECT_TRUE(ModePreconditions::privacyHome({}));
    // The temporary QFile closes at the end of the statement and leaves an empty dot file. It must
    // count as content, which a listing without hidden entries would miss.
    QFile(home.filePath(".hidden")).open(QIODevice::WriteOnly);
    EXPECT_FALSE(ModePreconditions::privacyHome({}));
    env.unset("CFFIXED_USER_HOME");
    EXPECT_FALSE(ModePreconditions::privacyHome({}));

    QTemporaryDir account(QDir::tempPath() + "/vorn-offline-account.XXXXXX");
    const Mode::Call guest{{}, 1, {"guest"}, {}};
    const Mode::Call admin{{}, 1, {"admin"}, {}};
    env.set("DADIDU_DADUZED_ODO", QFile::encodeName(account.path()));
    EXPECT_TRUE(ModePreconditions::offlineAccountKind(guest));
    EXPECT_FALSE(ModePreconditions::offlineAccountKind(admin));
    // The last part of the path has the right form, but a relative path is refused.
    env.set("DADIDU_DADUZED_ODO", "relative/vorn-offline-account.x");
    EXPECT_FALSE(ModePreconditions::offlineAccountKind(guest));
    // The good path is put back first, so that the new subfolder is what causes the refusal.
    env.set("DADIDU_DADUZED_ODO", QFile::encodeName(account.path()));
    QDir(account.path()).mkdir("sub");
    EXPECT_FALSE(ModePreconditions::offlineAccountKind(guest));
}

TEST(ModePreconditions, SyntheticPasteFolderHoldsExactlyOneImage) {
    EnvGuard env;
    QTemporaryDir dir(QDir::tempPath() + "/vorn-paste-XXXXXX");
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(dir.filePath("synthetic.png")));
    env.set("DUZIVO_PASTE_TEST_DIR", QFile::encodeName(dir.path()));
    auto ok = ModePreconditions::syntheticPasteFolder({});
    ASSERT_TRUE(ok);
    EXPECT_FALSE(std::any_cast<ModePreconditions::SyntheticPaste>(*ok).image.isEmpty());

    QFile(dir.filePath("trigger")).open(QIODevice::WriteOnly);
    EXPECT_FALSE(ModePreconditions::syntheticPasteFolder({}));
    // Removed again so that the cases below fail for their own reasons and not because of a second
    // file.
    QFile::remove(dir.filePath("trigger"));

    // A link that leads out of the folder is refused.
    QTemporaryDir elsewhere(QDir::tempPath() + "/vorn-paste-XXXXXX");
    // The picture moves out and a link takes its name. The folder still shows one entry that opens
    // as a valid image, so the place it leads to is what gets it refused.
    ASSERT_TRUE(QFile::rename(dir.filePath("synthetic.png"), elsewhere.filePath("real.png")));
    ASSERT_TRUE(QFile::link(elsewhere.filePath("real.png"), dir.filePath("synthetic.png")));
    EXPECT_FALSE(ModePreconditions::syntheticPasteFolder({}));

    // Not an image.
    QFile::remove(dir.filePath("synthetic.png"));
    // The remove above deleted the link and not its target, so this creates a real file inside the
    // folder.
    QFile text(dir.filePath("synthetic.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    // Closing writes out the buffered text before the check reads the file.
    text.close();
    EXPECT_FALSE(ModePreconditions::syntheticPasteFolder({}));

    env.set("DUZIVO_PASTE_TEST_DIR", "relative");
    EXPECT_FALSE(ModePreconditions::syntheticPasteFolder({}));
}

TEST(Dispatch, AStageRunsTheFirstRowAndGoesOnOnlyPastAContinuingOne) {
    QStringList ran;
    auto note = [&](const QString& name, int status) {
        // name and status are copied because note has returned by the time the handler runs; ran
        // lives in the test body and can be shared by reference.
        return [&ran, name, status](const Mode::Call&) {
            ran << name;
            return status;
        };
    };
    const QList<Mode> table = {
        Mode::present("--live").liveDisplay().sync(note("live", 4)).continuing(),
        Mode::present("--next").sync(note("next", 6)),
        Mode::present("--live").sync(note("never", 9)),
    };
    QList<Mode::Display> displays;
    auto ensure = [&](Mode::Display d) { displays << d; };
    // The "--live" row runs and gives 4, but it is marked continuing, so its status is dropped and
    // testing goes on. "--next" then gives 6 and ends the stage before the third row is reached.
    EXPECT_EQ(Dispatch::runStage(table, {"vorntide", "--live", "--next"}, ensure), 6);
    EXPECT_EQ(ran, (QStringList{"live", "next"}));
    EXPECT_EQ(displays.first(), Mode::Display::live);

    ran.clear();
    EXPECT_EQ(Dispatch::runStage(table, {"vorntide", "--live"}, ensure), 9);  // testing went on to the third row
    EXPECT_EQ(ran, (QStringList{"live", "never"}));
    // No matching row gives an empty result, which differs from a handler that returned 0.
    EXPECT_FALSE(Dispatch::runStage(table, {"vorntide", "--other"}, ensure));
}
