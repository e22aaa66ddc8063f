/*
 * Checks how recognised pieces join into display text, how a language picks a locale name, and
 * what transcription gives for bad and for spoken audio. The first tests call plain functions on
 * fixed input. The last one synthesises a WAV file, so it needs an English model and skips itself
 * without one.
 */
#include "speech/LocalSpeech.h"
#include "SpeechWav.h"
#include "platform/SpeechRecognizer.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using LocalSpeech::Piece;

// In the first case the blanks before "，", "想" and "Swift" vanish, because Han or full-width text
// stands on one side, while the blank between "Swift" and "Charts" stays. Blanks and newlines at
// either end are trimmed.
TEST(LocalSpeechDisplay, BlanksGoNextToHanKanaAndFullWidthPunctuationOnly) {
    struct Case {
        QList<Piece> pieces;
        QString shown;
    } cases[] = {
        {{{"另外", 0}, {" ，", 0.2}, {"我", 0.3}, {" 想", 0.4}, {" 用", 0.5}, {" Swift", 0.6}, {" Charts", 0.7}},
         QStringLiteral("另外，我想用Swift Charts")},
        {{{"これは ", 0}, {"テスト ok", 1}}, QStringLiteral("これはテストok")},
        {{{" 12", 0}, {" 34 ", 1}}, QStringLiteral("12 34")},
        {{{"\n hello", 0}, {" world \n", 1}}, QStringLiteral("hello world")},
        {{{"  ", 0}, {"\n", 1}}, QString()},
        {{}, QString()},
    };
    for (const Case& c : cases) EXPECT_EQ(LocalSpeech::display(c.pieces), c.shown) << c.shown.toStdString();
}

TEST(LocalSpeechLocale, EachLanguageHasItsLocale) {
    EXPECT_EQ(LocalSpeech::localeFor(Lang::zhHans), QStringLiteral("zh_CN"));
    EXPECT_EQ(LocalSpeech::localeFor(Lang::zhHant), QStringLiteral("zh_TW"));
    EXPECT_EQ(LocalSpeech::localeFor(Lang::en), QStringLiteral("en_US"));
    EXPECT_EQ(LocalSpeech::localeFor(Lang::pt), QStringLiteral("pt_BR"));
    // The expected name is read at run time, since it depends on the machine.
    EXPECT_EQ(LocalSpeech::localeFor(Lang::system), QLocale::system().name());
}

TEST(LocalSpeechTranscribe, MissingOrUnreadableFilesGiveNothing) {
    QTemporaryDir dir;
    EXPECT_TRUE(LocalSpeech::transcribeNow(dir.path() + "/missing.wav").isEmpty());
    QFile junk(dir.path() + "/junk.wav");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not audio");
    junk.close();
    EXPECT_TRUE(LocalSpeech::transcribeNow(junk.fileName()).isEmpty());
}

TEST(LocalSpeechTranscribe, SpokenWordsComeBackInOrderWithTimes) {
    if (!SpeechRecognizer::hasModel("en_US") || !LocalSpeech::locale().startsWith("en")) GTEST_SKIP() << "no model for this locale";
    QTemporaryDir dir;
    const QString wav = dir.path() + "/hello.wav";
    ASSERT_TRUE(SpeechWav::say("hello world", wav));
    const QList<Piece> pieces = QCoro::waitFor(LocalSpeech::transcribe(wav));
    const QString text = LocalSpeech::display(pieces).toLower();
    // One of the two words is enough, so a single misheard word does not fail the test.
    EXPECT_TRUE(text.contains("hello") || text.contains("world")) << text.toStdString();
    for (qsizetype i = 1; i < pieces.size(); ++i) EXPECT_LE(pieces[i - 1].at, pieces[i].at);
}
