#include "platform/TextRecognizer.h"
#include "platform/WordJudge.h"
#include "platform/tesseract/BandReader.h"
#include "platform/tesseract/ModelProbe.h"
#include "support/TextPicture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>

namespace {
const QString installed = QStringLiteral("/usr/share/tesseract-ocr/5/tessdata");
const QStringList both = {QStringLiteral("eng"), QStringLiteral("chi_sim")};
// Masking reads Korean, Cyrillic, Greek and Japanese as well, and the scripts of South and West Asia.
const QStringList all = both + QStringList{"kor", "rus", "ell", "jpn", "ara", "fas", "heb", "hin", "ben", "tam", "tha", "kat", "hye"};

enum class Damage { none, missing, header, charset };

// 16 bytes written over a model: in its table of parts, or at the start of its character set.
void scramble(const QString& path, Damage damage) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray head = file.read(4 + 8 * 24);
    qint64 at = 4;
    if (damage == Damage::charset) at = qFromLittleEndian<qint64>(head.constData() + 4 + 8 * 21);  // its 21st part
    ASSERT_GT(at, 0);
    ASSERT_TRUE(file.seek(at));
    ASSERT_EQ(file.write(QByteArray::fromHex("9e3779b97f4a7c15f39cc0605cedc834")), 16);
}

// A models folder of copies of the installed models, `model` damaged as told.
QString models(const QTemporaryDir& dir, const QString& model = {}, Damage damage = Damage::none) {
    for (const QString& m : all) QFile::copy(installed + '/' + m + ".traineddata", dir.filePath(m + ".traineddata"));
    const QString path = dir.filePath(model + ".traineddata");
    if (damage == Damage::missing) QFile::remove(path);
    else if (damage != Damage::none) scramble(path, damage);
    return dir.path();
}

// Points the library at another models folder while it lives.
struct ModelFolder {
    explicit ModelFolder(const QString& path) : before(qgetenv("TESSDATA_PREFIX")), was(qEnvironmentVariableIsSet("TESSDATA_PREFIX")) {
        qputenv("TESSDATA_PREFIX", path.toUtf8());
    }
    ~ModelFolder() {
        if (was) qputenv("TESSDATA_PREFIX", before);
        else qunsetenv("TESSDATA_PREFIX");
    }
    QByteArray before;
    bool was;
};

bool haveModels() {
    return std::all_of(all.begin(), all.end(), [](const QString& m) { return QFile::exists(installed + '/' + m + ".traineddata"); });
}
}  // namespace

TEST(ModelProbe, AMissingOrDamagedModelFailsItsTrialAndNamesItself) {
    if (!haveModels()) GTEST_SKIP() << "no models in " << installed.toStdString();
    struct Case {
        const char* name;
        QString model;
        Damage damage;
        QStringList failing;
    };
    const Case cases[] = {
        {"sound", {}, Damage::none, {}},
        {"Chinese missing", "chi_sim", Damage::missing, {"chi_sim"}},
        {"Chinese header scrambled", "chi_sim", Damage::header, {"chi_sim"}},
        {"Chinese character set scrambled", "chi_sim", Damage::charset, {"chi_sim"}},
        {"English header scrambled", "eng", Damage::header, {"eng"}},
        {"English character set scrambled", "eng", Damage::charset, {"eng"}},
        {"Korean missing", "kor", Damage::missing, {"kor"}},
        {"Cyrillic header scrambled", "rus", Damage::header, {"rus"}},
        {"Armenian missing", "hye", Damage::missing, {"hye"}},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        ModelFolder folder(models(dir, c.model, c.damage));
        EXPECT_EQ(ModelProbe::failing(all), c.failing) << c.name;
    }
}

TEST(ModelProbe, AVerdictHoldsUntilTheModelFileChanges) {
    if (!haveModels()) GTEST_SKIP() << "no models in " << installed.toStdString();
    QTemporaryDir dir, cache;
    const QString kept = cache.filePath("verdicts.json");
    ModelFolder folder(models(dir));
    ModelProbe::keepVerdictsIn(kept);
    const int before = ModelProbe::trialsStarted();
    EXPECT_EQ(ModelProbe::failing(both), QStringList());
    EXPECT_EQ(ModelProbe::trialsStarted(), before + 2);
    EXPECT_EQ(ModelProbe::failing(both), QStringList());
    // As at the next start: the verdicts come from the file.
    ModelProbe::keepVerdictsIn(kept);
    EXPECT_EQ(ModelProbe::failing(both), QStringList());
    EXPECT_EQ(ModelProbe::trialsStarted(), before + 2);
    // Damaged in place (same path, same size, same inode): tried again, and refused.
    scramble(dir.filePath("eng.traineddata"), Damage::header);
    EXPECT_EQ(ModelProbe::failing(both), QStringList{"eng"});
    EXPECT_EQ(ModelProbe::trialsStarted(), before + 3);
    ModelProbe::keepVerdictsIn(kept);
    EXPECT_EQ(ModelProbe::failing(both), QStringList{"eng"});
    EXPECT_EQ(ModelProbe::trialsStarted(), before + 3);
    ModelProbe::keepVerdictsIn({});
}

TEST(ModelProbe, ADamagedModelStopsEveryReaderAndTheProcessGoesOn) {
    if (!haveModels()) GTEST_SKIP() << "no models in " << installed.toStdString();
    const QImage image = textPicture("mail ada.lovelace@example.test", {640, 80}, 28);
    // Engines loaded by earlier tests go first: every reader below starts its own.
    BandReader::shared().setIdleLimit(std::chrono::milliseconds(0));
    TextRecognizer::setIdleLimit(0);
    ASSERT_TRUE(QTest::qWaitFor([] { return BandReader::shared().running() == 0 && TextRecognizer::liveEngines() == 0; }, 30000));
    {
        QTemporaryDir dir;
        ModelFolder folder(models(dir, "chi_sim", Damage::header));
        EXPECT_FALSE(TextRecognizer::boxedLines(image, WordJudge()));
        EXPECT_EQ(TextRecognizer::unloadedModels(), QStringList{"chi_sim"});
        EXPECT_FALSE(TextRecognizer::lines(image));
        ASSERT_TRUE(QTest::qWaitFor([] { return BandReader::shared().running() == 0 && TextRecognizer::liveEngines() == 0; }, 30000));
    }
    BandReader::shared().setIdleLimit(std::chrono::milliseconds(TextRecognizer::idleLimitMs));
    TextRecognizer::setIdleLimit(TextRecognizer::idleLimitMs);
    const auto lines = TextRecognizer::boxedLines(image, WordJudge());
    ASSERT_TRUE(lines);
    EXPECT_EQ(TextRecognizer::unloadedModels(), QStringList());
}
