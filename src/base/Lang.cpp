/*
 * Settles the interface language and looks up translated texts. current() runs the stored
 * preference through resolve(), which falls back to the desktop's language list; templateFor()
 * then reads the language's merged table and returns the source text if it has no entry. Tables
 * load from the JSON files on first use and stay cached for the process, each cache under its own
 * mutex. Plain lookups use the "other" forms, while counted lookups in the singular first try a
 * separate cache of "one" forms.
 */
#include "base/Lang.h"

#include "base/L.h"
#include "base/Paths.h"
#include "base/Prefs.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>

#include <map>

namespace {

struct Row {
    Lang::Case c;
    const char* raw;
    const char* title;  // the language's own name
    const char* locale;
};

// Rows must stay in the order of Lang::Case, because row() uses the case as an index.
constexpr std::array<Row, 11> rows{{
    {Lang::system, "system", "", ""},
    {Lang::zhHans, "zh-Hans", "简体中文", "zh_CN"},
    {Lang::zhHant, "zh-Hant", "繁體中文", "zh_TW"},
    {Lang::en, "en", "English", "en_US"},
    {Lang::fr, "fr", "Français", "fr_FR"},
    {Lang::es, "es", "Español", "es_ES"},
    {Lang::de, "de", "Deutsch", "de_DE"},
    {Lang::ja, "ja", "日本語", "ja_JP"},
    {Lang::ko, "ko", "한국어", "ko_KR"},
    {Lang::pt, "pt", "Português", "pt_BR"},
    {Lang::it, "it", "Italiano", "it_IT"},
}};

const Row& row(Lang::Case c) { return rows[static_cast<size_t>(c)]; }

// One preferred-language name split into its parts: "zh-Hant-TW" → zh, Hant, TW.
struct Tag {
    QString language, script, region;
};

// Order decides the meaning: a four-letter part is a script only before a region is found.
// "zh_TW.UTF-8" gives zh and TW; "es-419" gives es and 419.
Tag parseTag(const QString& name) {
    QString base = name.section('.', 0, 0).section('@', 0, 0);  // drop POSIX ".UTF-8" and "@euro"
    const QStringList parts = base.replace('_', '-').split('-', Qt::SkipEmptyParts);
    Tag tag;
    if (parts.isEmpty()) return tag;
    tag.language = parts.first().toLower();
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString& p = parts[i];
        const bool letters = std::all_of(p.begin(), p.end(), [](QChar c) { return c.isLetter(); });
        if (p.size() == 4 && letters && tag.script.isEmpty() && tag.region.isEmpty())
            tag.script = p.left(1).toUpper() + p.mid(1).toLower();
        else if (((p.size() == 2 && letters) || (p.size() == 3 && p.toInt() > 0)) && tag.region.isEmpty())
            tag.region = p.toUpper();
    }
    return tag;
}

}  // namespace

const std::array<Lang, 11>& Lang::allCases() {
    static const std::array<Lang, 11> all{system, zhHans, zhHant, en, fr, es, de, ja, ko, pt, it};
    return all;
}

std::optional<Lang> Lang::fromRaw(const QString& raw) {
    for (const Row& r : rows)
        if (raw == QLatin1String(r.raw)) return Lang(r.c);
    return std::nullopt;
}

QString Lang::rawValue() const { return QString::fromLatin1(row(case_).raw); }

QString Lang::title() const {
    if (case_ == system) return L(QStringLiteral("跟随系统"));
    return QString::fromUtf8(row(case_).title);
}

QLocale Lang::locale() const {
    if (case_ == system) return QLocale::system();
    return QLocale(QString::fromLatin1(row(case_).locale));
}

Lang Lang::resolve(Lang preference, const QStringList& preferred) {
    if (preference != system) return preference;
    for (const QString& name : preferred) {
        const Tag tag = parseTag(name);
        if (tag.language.isEmpty()) continue;
        if (tag.language == QLatin1String("zh")) {
            // A script outranks the region: "zh-Hans-HK" is simplified. Without a script, only TW,
            // HK and MO mean traditional, so a bare "zh" is simplified.
            if (!tag.script.isEmpty()) return tag.script == QLatin1String("Hant") ? zhHant : zhHans;
            static const QStringList traditional{"TW", "HK", "MO"};
            return traditional.contains(tag.region) ? zhHant : zhHans;
        }
        // fromRaw() would also accept a tag reading "system", which must not come out as the
        // answer.
        if (auto lang = fromRaw(tag.language); lang && *lang != system) return *lang;
    }
    return en;
}

Lang Lang::chosenAtLaunch() {
    // Fixed at first use, so a later change of the preference leaves the running process in its
    // language.
    static const Lang chosen = Prefs::lang();
    return chosen;
}

Lang Lang::current() {
    static const Lang resolved = resolve(chosenAtLaunch(), QLocale::system().uiLanguages());
    return resolved;
}

QString Lang::tablesRoot() { return Paths::dataDir() + QStringLiteral("/l10n"); }

namespace {
// Every entry of the language's tables: `form` picks the form of a text with forms by count.
QHash<QString, QString> readTables(const QString& root, const QString& raw, const QString& form) {
    QHash<QString, QString> merged;
    const QDir dir(root);
    // Folders are read in name order and insert() replaces, so for a key in two tables the later
    // folder wins.
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        QFile file(dir.filePath(sub + "/" + raw + ".json"));
        if (!file.open(QIODevice::ReadOnly)) continue;
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject()) {
            qWarning("l10n: %s is not a JSON object", qPrintable(file.fileName()));
            continue;
        }
        const QJsonObject table = doc.object();
        for (auto it = table.begin(); it != table.end(); ++it) {
            // A plain string counts only as "other". For form "one", the object {"one": "%ld day"}
            // gives its text and a plain "%ld days" is skipped, so the caller falls back.
            const QJsonValue value = it.value().isObject() ? it.value().toObject().value(form) : it.value();
            if (value.isString() && (it.value().isObject() || form == QLatin1String("other")))
                merged.insert(it.key(), value.toString());
        }
    }
    return merged;
}
}  // namespace

QHash<QString, QString> Lang::loadTables(const QString& root, const QString& raw) {
    return readTables(root, raw, QStringLiteral("other"));
}

QHash<QString, QString> Lang::loadSingulars(const QString& root, const QString& raw) {
    return readTables(root, raw, QStringLiteral("one"));
}

const QHash<QString, QString>& Lang::table() const {
    static QMutex lock;
    static std::map<Case, QHash<QString, QString>> cache;  // node-based: references stay valid
    // Held while loading, so threads asking together read the files once. QMutex is not recursive
    // here, so loading must not reach table() for any language.
    QMutexLocker hold(&lock);
    auto it = cache.find(case_);
    if (it == cache.end()) {
        QHash<QString, QString> loaded;
        // Both excluded cases keep an empty table, so a lookup returns the source text itself.
        if (case_ != zhHans && case_ != system) loaded = loadTables(tablesRoot(), rawValue());
        it = cache.emplace(case_, std::move(loaded)).first;
    }
    return it->second;
}

QString Lang::templateFor(const QString& source) const { return table().value(source, source); }

QString Lang::templateFor(const QString& source, std::optional<qint64> count) const {
    // Languages with no singular skip this branch and its file reads. A missing "one" form falls
    // through to the ordinary lookup.
    if (count && singular(*count)) {
        static QMutex lock;
        static std::map<Case, QHash<QString, QString>> cache;
        QMutexLocker hold(&lock);
        auto it = cache.find(case_);
        if (it == cache.end()) it = cache.emplace(case_, loadSingulars(tablesRoot(), rawValue())).first;
        if (const auto one = it->second.constFind(source); one != it->second.constEnd()) return *one;
    }
    return templateFor(source);
}

bool Lang::singular(qint64 count) const {
    switch (case_) {
    case en: case de: case es: case it: case pt: return count == 1;
    case fr: return count == 0 || count == 1;
    case system: case zhHans: case zhHant: case ja: case ko: return false;
    }
    return false;
}
