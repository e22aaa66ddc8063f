/*
 * Exercises the preferences from typed getters and setters down to the JSON file on disk. The
 * tests share the one store behind Prefs, so the fixture reopens it on a fresh path each time, and
 * reopening also stands in for a restart. Most checks compare three views: the value read, the
 * file's content, and the signals or messages sent out. They cover defaults, migration of old
 * trigger keys, damaged files, a full disk and changes made by another process.
 */
#include "base/FileTrouble.h"
#include "base/L.h"
#include "base/PointLog.h"
#include "base/Prefs.h"
#include "support/FullDisk.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Each test works on its own prefs file, written as a user's old version would have left it.
class PrefsTest : public ::testing::Test {
protected:
    // The log folder is redirected before the store opens, so lines logged while opening already
    // land in the test's folder. The parent of path does not exist yet; the first write has to
    // make it.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.path() + "/Dovrin/prefs.json";
        qunsetenv("DUZIVO_LANG");
        qputenv("DADIDU_DADUZED_ODO", dir.path().toUtf8());  // point.log goes to the test's folder
        PointLog::setEcho(false);
        Prefs::store().open(path);
    }
    void TearDown() override {
        qunsetenv("DUZIVO_LANG");
        qunsetenv("DADIDU_DADUZED_ODO");
        PointLog::setEcho(true);
    }

    // Replaces the file behind the store's back and then reopens it, so that the next read starts
    // from these bytes and not from values in memory.
    void given(const QByteArray& json) {
        QDir().mkpath(dir.path() + "/Dovrin");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(json);
        f.close();
        Prefs::store().open(path);
    }
    // A missing or unparsable file gives an empty object, the same as a file holding {}.
    QJsonObject onDisk() const {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QJsonDocument::fromJson(f.readAll()).object();
    }

    QTemporaryDir dir;
    QString path;
};

TEST_F(PrefsTest, FreshStoreReadsTheDefaults) {
    EXPECT_EQ(Prefs::lang(), Lang::system);
    EXPECT_FALSE(Prefs::redactSecrets());
    // This getter can write: its first call on an unmarked file runs the migration, which explains
    // the marker checked on disk below.
    EXPECT_EQ(Prefs::pointKeys(), (PointKeySet{PointKey::fn, PointKey::leftOption}));
    EXPECT_FALSE(Prefs::customKey().has_value());
    EXPECT_EQ(Prefs::appearance(), Appearance::light);
    EXPECT_EQ(Prefs::keepDays(), 7);
    EXPECT_EQ(Prefs::markShape(), MarkShape::box);
    EXPECT_TRUE(Prefs::autoPaste());
    EXPECT_FALSE(Prefs::onboarded());
    EXPECT_FALSE(Prefs::flowDone());
    EXPECT_EQ(Prefs::keepChoices(), (QList<int>{1, 3, 7, 30, 0}));
    // Reading ran the migration, which found nothing of old versions: only its marker is written.
    EXPECT_EQ(onDisk(), (QJsonObject{{"pointKeysV2", true}}));
}

TEST_F(PrefsTest, WrongTypesAndUnknownValuesReadAsDefaultsAndStayStored) {
    // Values are neither converted nor case-folded: the text "14" is no number, 1 is no bool, and
    // "Dark" and "FR" miss the lower-case raw values.
    given(R"({"keepDays":"14","autoPaste":"no","appearance":"Dark","markShape":"Freehand","lang":"FR",
              "redactSecrets":true,"onboarded":1,"flowDone":null})");
    EXPECT_EQ(Prefs::keepDays(), 7);
    EXPECT_TRUE(Prefs::autoPaste());
    EXPECT_EQ(Prefs::appearance(), Appearance::light);
    EXPECT_EQ(Prefs::markShape(), MarkShape::box);
    EXPECT_EQ(Prefs::lang(), Lang::system);
    EXPECT_FALSE(Prefs::redactSecrets());  // the old key never turns masking on
    EXPECT_FALSE(Prefs::onboarded());
    EXPECT_FALSE(Prefs::flowDone());
    // Falling back to a default happens in the getter alone; the stored value is not corrected or
    // dropped.
    EXPECT_EQ(onDisk().value("keepDays").toString(), "14");
    EXPECT_EQ(onDisk().value("appearance").toString(), "Dark");
}

TEST_F(PrefsTest, ValidValuesReadBack) {
    given(R"({"keepDays":14,"autoPaste":false,"appearance":"dark","markShape":"freehand","lang":"ko",
              "privacyMaskOptIn":true,"onboarded":true,"flowDone":true})");
    EXPECT_EQ(Prefs::keepDays(), 14);  // not one of the choices, still read
    EXPECT_FALSE(Prefs::autoPaste());
    EXPECT_EQ(Prefs::appearance(), Appearance::dark);
    EXPECT_EQ(Prefs::markShape(), MarkShape::freehand);
    EXPECT_EQ(Prefs::lang(), Lang::ko);
    EXPECT_TRUE(Prefs::redactSecrets());
    EXPECT_TRUE(Prefs::onboarded());
    EXPECT_TRUE(Prefs::flowDone());
    given(R"({"keepDays":7.5})");
    EXPECT_EQ(Prefs::keepDays(), 7);
}

TEST_F(PrefsTest, EnvironmentLanguageOverridesOnlyWhenValid) {
    given(R"({"lang":"fr"})");
    // "system" is a valid raw value, so it overrides the stored "fr" as well. Unknown, wrongly
    // cased and empty values let the stored one through.
    const struct {
        const char* env;
        Lang expected;
    } cases[] = {{"ja", Lang::ja}, {"system", Lang::system}, {"klingon", Lang::fr}, {"JA", Lang::fr}, {"", Lang::fr}};
    for (const auto& c : cases) {
        qputenv("DUZIVO_LANG", c.env);
        EXPECT_EQ(Prefs::lang(), c.expected) << c.env;
    }
}

TEST_F(PrefsTest, TriggerKeysReadLenientlyAndWriteCanonically) {
    // The marker keeps the migration from rewriting the list. Splitting gives two empty pieces,
    // "bogus", "fn" and "custom" twice; what remains is the set of fn and custom.
    given(R"({"pointKeysV2":true,"pointKeys":",custom,,bogus,fn,custom"})");
    EXPECT_EQ(Prefs::pointKeys(), (PointKeySet{PointKey::fn, PointKey::custom}));
    EXPECT_EQ(onDisk().value("pointKeys").toString(), ",custom,,bogus,fn,custom");  // untouched by reading

    // Given in the opposite order on purpose: the written text follows a fixed order, not the
    // caller's.
    Prefs::setPointKeys({PointKey::custom, PointKey::fn});
    EXPECT_EQ(onDisk().value("pointKeys").toString(), "fn,custom");

    // An empty set is stored as an empty text. That differs from an absent key, which would read
    // as the default fn and leftOption.
    Prefs::setPointKeys({});
    EXPECT_EQ(onDisk().value("pointKeys").toString(), "");
    Prefs::store().open(path);  // a restart
    EXPECT_TRUE(Prefs::pointKeys().empty());
}

TEST_F(PrefsTest, MigrationOfOldTriggerSettings) {
    const QString back = R"({"kind":"mouse","code":3,"flags":0,"key":""})";
    const QString option = R"({"kind":"modifier","code":61,"flags":0,"key":""})";
    const QString top = R"({"kind":"combo","code":35,"flags":1966080,"key":"P"})";
    // An old single "pointKey" gains leftOption unless it is "off": "fn" becomes "fn,leftOption".
    // An old list does not gain it: "fn" stays "fn". Names that are no longer keys of their own,
    // such as mouseBack, turn into custom, with their description stored under customKey.
    const struct {
        const char* stored;
        const char* pointKeys;  // nullptr: absent afterwards
        QString customKey;      // empty: absent afterwards
    } cases[] = {
        {R"({"pointKey":"mouseBack"})", "leftOption,custom", back},
        {R"({"pointKey":"fn"})", "fn,leftOption", {}},
        {R"({"pointKey":"off"})", "", {}},
        {R"({})", nullptr, {}},
        {R"({"pointKeys":"fn,rightOption"})", "fn,custom", option},
        // The search order decides, not the position in the list.
        {R"({"pointKeys":"mouseForward,mouseTop"})", "custom", top},
        // "pointKey" is one name and never split.
        {R"({"pointKey":"fn,mouseBack"})", "leftOption", {}},
        // "pointKeys" wins over "pointKey".
        {R"({"pointKeys":"fn","pointKey":"mouseBack"})", "fn", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        given(c.stored);
        // Called for its side effect; reading the keys is what starts the migration.
        Prefs::pointKeys();
        const QJsonObject after = onDisk();
        // The marker is written even when there was nothing to convert, as for {}.
        EXPECT_EQ(after.value("pointKeysV2"), QJsonValue(true));
        // An empty expected text means the key is present but empty, as after "off"; a null
        // pointer means it must be absent.
        if (c.pointKeys) EXPECT_EQ(after.value("pointKeys"), QJsonValue(QString::fromUtf8(c.pointKeys)));
        else EXPECT_FALSE(after.contains("pointKeys"));
        if (c.customKey.isEmpty()) EXPECT_FALSE(after.contains("customKey"));
        else EXPECT_EQ(after.value("customKey").toString(), c.customKey);
    }
}

TEST_F(PrefsTest, MigrationRunsOnce) {
    given(R"({"pointKey":"mouseBack"})");
    Prefs::migrateKeys();
    ASSERT_EQ(Prefs::customKey(), (CustomKey{CustomKey::Kind::mouse, 3, 0, {}}));
    QJsonObject later = onDisk();
    // Puts an old-style setting back while the marker stays, as if an older program had written to
    // the file after the migration.
    later.insert("pointKey", "fn");
    later.remove("pointKeys");
    given(QJsonDocument(later).toJson());
    EXPECT_EQ(Prefs::pointKeys(), (PointKeySet{PointKey::fn, PointKey::leftOption}));  // default, not migrated
    // This check tells the two outcomes apart. Migrating "fn" again would give the same set as the
    // default, but it would also have written pointKeys.
    EXPECT_FALSE(onDisk().contains("pointKeys"));
}

TEST_F(PrefsTest, CustomKeyStoredAsJsonTextAndUndecodableReadsNone) {
    const CustomKey combo{CustomKey::Kind::combo, 35, 0x120000, "P"};
    Prefs::setCustomKey(combo);
    // The value is a JSON text inside a JSON string, not a nested object. The flags appear in
    // decimal: 0x120000 is 1179648.
    EXPECT_EQ(onDisk().value("customKey").toString(), R"({"kind":"combo","code":35,"flags":1179648,"key":"P"})");
    EXPECT_EQ(Prefs::customKey(), combo);
    // Clearing removes the entry instead of storing an empty text.
    Prefs::setCustomKey(std::nullopt);
    EXPECT_FALSE(onDisk().contains("customKey"));

    // Three ways to fail: text that is not JSON, a description without flags, and an object where
    // a text is expected. Each reads as no key and stays in the file.
    for (const char* bad : {R"({"customKey":"not json"})", R"({"customKey":"{\"kind\":\"mouse\",\"code\":3,\"key\":\"\"}"})",
                            R"({"customKey":{"kind":"mouse","code":3,"flags":0,"key":""}})"}) {
        SCOPED_TRACE(bad);
        given(bad);
        EXPECT_FALSE(Prefs::customKey().has_value());
        EXPECT_TRUE(onDisk().contains("customKey"));
    }
}

TEST_F(PrefsTest, EveryBrokenFileIsKeptAsideBeforeReplacingAndTheUserIsTold) {
    // Two damaged files in a row: the second copy must not replace the first.
    const qsizetype toldBefore = FileTrouble::told().size();  // earlier tests' messages stay in the list
    // Both are cut short, one an object and one an array, so neither parses.
    const QList<QByteArray> broken{"{\"keepDays\": 3, ", "[1, 2"};
    for (const QByteArray& bytes : broken) {
        given(bytes);
        EXPECT_EQ(Prefs::keepDays(), 7);
        Prefs::setAutoPaste(false);
        // Nothing from the damaged text is carried over; the new file holds just the key that was
        // set.
        EXPECT_EQ(onDisk(), (QJsonObject{{"autoPaste", false}}));
    }
    QStringList kept;
    for (const QString& name : QDir(dir.path() + "/Dovrin").entryList({"prefs.json.bad-*"}, QDir::Files)) {
        QFile aside(dir.path() + "/Dovrin/" + name);
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
        kept << QString::fromUtf8(aside.readAll());
        struct stat st {};
        ASSERT_EQ(stat(QFile::encodeName(aside.fileName()).constData(), &st), 0);
        // Masks the group and other bits, which must be clear; the owner's bits are left open.
        EXPECT_EQ(st.st_mode & 077, 0u) << "a copy is as private as the file";
    }
    // The folder lists the copies by file name, so the contents are sorted to compare them; "["
    // comes before "{".
    kept.sort();
    EXPECT_EQ(kept, (QStringList{"[1, 2", "{\"keepDays\": 3, "}));
    const QStringList told = FileTrouble::told().mid(toldBefore).filter("prefs.json");
    // Two damaged files at the same path lead to a single message. Messages from earlier tests are
    // skipped by position.
    EXPECT_EQ(told.size(), 1) << told.join('|').toStdString();
}

// Changes the full disk refused stay in memory, are told once, and reach the file with the first write
// that works; until then the file holds what it held, never less.
TEST_F(PrefsTest, AFullDiskLeavesTheFileWholeAndTheNextWriteTakesEverything) {
    // Succeeds, so there is a good file to protect before the disk fills up.
    Prefs::setKeepDays(3);
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray kept = before.readAll();
    const qsizetype toldBefore = FileTrouble::told().size();
    {
        // The full disk lasts as long as this object, so the block encloses exactly the three
        // writes that must fail.
        FullDisk full;
        Prefs::setAppearance(Appearance::dark);
        Prefs::setAutoPaste(false);
        Prefs::setMarkShape(MarkShape::freehand);
    }
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), kept);
    // Hidden files are listed too, so a partly written helper file left behind would show up here.
    EXPECT_EQ(QDir(dir.path() + "/Dovrin").entryList(QDir::Files | QDir::Hidden), QStringList{"prefs.json"});
    EXPECT_EQ(Prefs::appearance(), Appearance::dark);
    const QStringList told = FileTrouble::told().mid(toldBefore);
    // Three refused writes, one message.
    ASSERT_EQ(told.size(), 1) << told.join('|').toStdString();
    EXPECT_EQ(told[0], L("磁盘已满，%@ 没能保存（原来的内容还在）", QStringLiteral("prefs.json")));

    Prefs::setKeepDays(30);
    // One setter ran, yet four keys arrive: the three refused changes go out with keepDays, which
    // moves from 3 to 30.
    EXPECT_EQ(onDisk(), (QJsonObject{{"keepDays", 30}, {"appearance", "dark"}, {"autoPaste", false}, {"markShape", "freehand"}}));
}

TEST_F(PrefsTest, WritesArePrivateAndSignalTheKey) {
    // The signal carries the name of the changed key as its first argument.
    QSignalSpy spy(&Prefs::store(), &PrefStore::changed);
    Prefs::setKeepDays(30);
    Prefs::setKeepDays(30);  // no change, no signal
    Prefs::setMarkShape(MarkShape::freehand);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy[0][0].toString(), "keepDays");
    EXPECT_EQ(spy[1][0].toString(), "markShape");
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(PrefsTest, AWriteKeepsWhatAnotherProcessWroteJustBefore) {
    Prefs::setKeepDays(3);
    // Another process adds a key; we write a different one before our watch has re-read the file.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // No events are processed before the next setter, so the store cannot have learned of this
    // content through its watch.
    f.write(R"({"keepDays":3,"autoPaste":false})");
    f.close();
    Prefs::setMarkShape(MarkShape::freehand);
    // The write must start from the file's present content; starting from memory would lose
    // autoPaste.
    EXPECT_EQ(onDisk(), (QJsonObject{{"keepDays", 3}, {"autoPaste", false}, {"markShape", "freehand"}}));
    // The other process's value has reached memory as well, since the default would be true.
    EXPECT_FALSE(Prefs::autoPaste());
}

TEST_F(PrefsTest, ChangesByAnotherProcessAreReadAndSignalled) {
    Prefs::setKeepDays(3);
    QSignalSpy spy(&Prefs::store(), &PrefStore::changed);
    QCoreApplication::processEvents();  // let the watch start

    // Another process replaces the file the way we do: write aside, rename over.
    QFile other(path + ".tmp");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write(R"({"keepDays":30,"markShape":"freehand"})");
    other.close();
    // The rename puts a different file under the same name, so a watch tied to the old file alone
    // would miss later changes.
    ASSERT_TRUE(std::rename(QFile::encodeName(other.fileName()).constData(), QFile::encodeName(path).constData()) == 0);

    // Waits for the watch by running the event loop, and gives up after ten seconds so that a
    // missed change fails the checks below instead of hanging.
    QElapsedTimer clock;
    clock.start();
    while (Prefs::keepDays() != 30 && clock.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(Prefs::keepDays(), 30);
    EXPECT_EQ(Prefs::markShape(), MarkShape::freehand);
    // Looks for the two names without fixing their order or number, since further signals would do
    // no harm.
    QStringList keys;
    for (const auto& call : spy) keys << call[0].toString();
    EXPECT_TRUE(keys.contains("keepDays"));
    EXPECT_TRUE(keys.contains("markShape"));
    // The log tells which keys came from the file.
    QFile log(PointLog::file());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString lines = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(lines.contains("设置文件有改动: keepDays, markShape")) << lines.toStdString();
}

}  // namespace
