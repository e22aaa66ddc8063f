// Every table under resources/l10n/ must cover every source text the code looks up, for every
// language, and keep its placeholders. The scan covers all of src/, so a subsystem that adds texts
// without adding them to its tables fails here.
#include "base/Lang.h"
#include "base/TextFormat.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

const QString sourceDir = QStringLiteral(VORNTIDE_SOURCE_DIR);

bool hasChinese(const QString& s) {
    return std::any_of(s.begin(), s.end(), [](QChar c) {
        const ushort u = c.unicode();
        return (u >= 0x3000 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF);
    });
}

QString unescape(const QString& literal) {
    QString out;
    for (qsizetype i = 0; i < literal.size(); ++i) {
        if (literal[i] != '\\' || i + 1 == literal.size()) {
            out += literal[i];
            continue;
        }
        const QChar n = literal[++i];
        out += n == 'n' ? QChar('\n') : n == 't' ? QChar('\t') : n;
    }
    return out;
}

// The code with its comments blanked out, string literals kept.
QString withoutComments(const QString& code) {
    QString out;
    out.reserve(code.size());
    enum { plain, string, character, line, block } state = plain;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i], next = i + 1 < code.size() ? code[i + 1] : QChar();
        switch (state) {
        case plain:
            if (c == '/' && next == '/') state = line;
            else if (c == '/' && next == '*') state = block;
            else if (c == '"') state = string;
            else if (c == '\'' ) state = character;
            break;
        case string:
        case character:
            if (c == '\\') {
                out += c;
                out += next;
                ++i;
                continue;
            }
            if ((state == string && c == '"') || (state == character && c == '\'')) state = plain;
            break;
        case line:
            if (c == '\n') state = plain;
            break;
        case block:
            if (c == '*' && next == '/') {
                state = plain;
                ++i;
                out += ' ';
                continue;
            }
            break;
        }
        out += (state == line || state == block) ? QChar(' ') : c;
    }
    return out;
}

// Source texts handed to a lookup: L("…"), L_NOOP("…"), templateFor("…"), FigureLang::ui("…"), with or
// without QStringLiteral around the literal.
QSet<QString> usedTexts() {
    static const QRegularExpression call(
        R"re((?:\bL|\bL_NOOP|\btemplateFor|FigureLang::ui)\(\s*(?:[A-Za-z_:]+\s*,\s*)?(?:QStringLiteral\(|u8)?"((?:[^"\\]|\\.)*)")re");
    QSet<QString> texts;
    QDirIterator it(sourceDir + "/src", {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString code = withoutComments(QString::fromUtf8(f.readAll()));
        for (auto m = call.globalMatch(code); m.hasNext();) {
            const QString text = unescape(m.next().captured(1));
            if (hasChinese(text)) texts.insert(text);
        }
    }
    return texts;
}

QStringList translatedLanguages() {
    QStringList out;
    for (Lang l : Lang::allCases())
        if (l != Lang::system && l != Lang::zhHans) out << l.rawValue();
    return out;
}

}  // namespace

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
        missing.sort();
        EXPECT_TRUE(missing.isEmpty()) << lang.toStdString() << " lacks: " << missing.join(" | ").toStdString();
    }
}

TEST(Translations, EverySubsystemHasEveryLanguageAndKeepsPlaceholders) {
    const QDir root(sourceDir + "/resources/l10n");
    for (const QString& sub : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QString& lang : translatedLanguages()) {
            const QString path = root.filePath(sub + "/" + lang + ".json");
            ASSERT_TRUE(QFile::exists(path)) << path.toStdString() << " is missing";
        }
        const QStringList stray = QDir(root.filePath(sub)).entryList({"zh-Hans.json", "system.json"}, QDir::Files);
        EXPECT_TRUE(stray.isEmpty()) << sub.toStdString() << ": Simplified Chinese is the source, it has no table";
    }
    for (const QString& lang : translatedLanguages()) {
        const auto table = Lang::loadTables(root.path(), lang);
        for (auto it = table.begin(); it != table.end(); ++it)
            EXPECT_TRUE(TextFormat::samePlaceholders(it.key(), it.value()))
                << lang.toStdString() << ": \"" << it.value().toStdString() << "\" does not keep the placeholders of \""
                << it.key().toStdString() << "\"";
    }
}
