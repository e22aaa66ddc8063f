// Every table under resources/l10n/ must cover every source text the code looks up, for every
// language, and keep its placeholders. The scan covers all of src/, so a subsystem that adds texts
// without adding them to its tables fails here.
#include "SourceScan.h"
#include "base/Lang.h"
#include "base/TextFormat.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// The path is fixed when the test is compiled, so the scan reads the source tree whatever
// directory the program is started from.
const QString sourceDir = QStringLiteral(VORNTIDE_SOURCE_DIR);

// One character in the ranges is enough: U+3000 to U+9FFF takes in CJK punctuation, kana and the
// common ideographs, the second range the full-width forms. "图%ld" therefore counts as a source
// text although most of it is ASCII.
bool hasChinese(const QString& s) {
    return std::any_of(s.begin(), s.end(), [](QChar c) {
        const ushort u = c.unicode();
        return (u >= 0x3000 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF);
    });
}

// Source texts handed to a lookup: L("…"), L_NOOP("…"), templateFor("…"), FigureLang::ui("…"), with or
// without QStringLiteral around the literal.
QSet<QString> usedTexts() {
    // The optional middle group skips one plain identifier argument before the literal. The
    // capture runs to the first quote that is not escaped, so a text containing \" is taken whole.
    static const QRegularExpression call(
        R"re((?:\bL|\bL_NOOP|\btemplateFor|FigureLang::ui)\(\s*(?:[A-Za-z_:]+\s*,\s*)?(?:QStringLiteral\(|u8)?"((?:[^"\\]|\\.)*)")re");
    QSet<QString> texts;
    QDirIterator it(sourceDir + "/src", {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly)) continue;
        // Comments go first, or a lookup merely quoted in one would be demanded of every table.
        const QString code = SourceScan::withoutComments(QString::fromUtf8(f.readAll()));
        for (auto m = call.globalMatch(code); m.hasNext();) {
            // The capture is the literal as spelled in the source. Its escapes are resolved
            // because the tables are searched for the text the program holds at run time.
            const QString text = SourceScan::unescape(m.next().captured(1));
            if (hasChinese(text)) texts.insert(text);
        }
    }
    return texts;
}

// These are the languages that must have tables; the last test rejects a table file for either of
// the two left out.
QStringList translatedLanguages() {
    QStringList out;
    for (Lang l : Lang::allCases())
        if (l != Lang::system && l != Lang::zhHans) out << l.rawValue();
    return out;
}

}  // namespace

// Guards the next test: if the pattern or the path stopped matching, the set would be empty and no
// table could lack anything.
TEST(Translations, ScannerFindsTheKnownLookups) {
    const QSet<QString> used = usedTexts();
    EXPECT_TRUE(used.contains("跟随系统"));  // Lang::title of system
    EXPECT_TRUE(used.contains("图%ld"));     // the figure label template
}

TEST(Translations, EveryTableCoversEveryTextTheCodeUses) {
    const QSet<QString> used = usedTexts();
    const QString root = sourceDir + "/resources/l10n";
    for (const QString& lang : translatedLanguages()) {
        const auto table = Lang::loadTables(root, lang);
        QStringList missing;
        for (const QString& text : used)
            if (!table.contains(text)) missing << text;
        // A QSet has no stable order, so sorting keeps the failure message the same from run to
        // run.
        missing.sort();
        EXPECT_TRUE(missing.isEmpty()) << lang.toStdString() << " lacks: " << missing.join(" | ").toStdString();
    }
}

TEST(Translations, EverySubsystemHasEveryLanguageAndKeepsPlaceholders) {
    const QDir root(sourceDir + "/resources/l10n");
    for (const QString& sub : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QString& lang : translatedLanguages()) {
            const QString path = root.filePath(sub + "/" + lang + ".json");
            // A missing file ends the whole test here, before any placeholders are compared.
            ASSERT_TRUE(QFile::exists(path)) << path.toStdString() << " is missing";
        }
        const QStringList stray = QDir(root.filePath(sub)).entryList({"zh-Hans.json", "system.json"}, QDir::Files);
        EXPECT_TRUE(stray.isEmpty()) << sub.toStdString() << ": Simplified Chinese is the source, it has no table";
    }
    for (const QString& lang : translatedLanguages()) {
        // Singular forms are held to the same rule as the main table: the key is the source text,
        // and the value must keep its placeholders.
        for (const auto& table : {Lang::loadTables(root.path(), lang), Lang::loadSingulars(root.path(), lang)})
            for (auto it = table.begin(); it != table.end(); ++it)
                EXPECT_TRUE(TextFormat::samePlaceholders(it.key(), it.value()))
                    << lang.toStdString() << ": \"" << it.value().toStdString() << "\" does not keep the placeholders of \""
                    << it.key().toStdString() << "\"";
    }
}
