#pragma once
#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// A language of the interface, of the speech sent to the cloud, or of a capture's output.
// Source texts are Simplified Chinese and are also the keys of the translation tables, which live in
// <data>/l10n/<subsystem>/<raw value>.json and are merged per language. There is no zh-Hans table.
// A text with a count may give a language's singular apart: {"one": "%ld day", "other": "%ld days"}.
//
//   Lang lang = Lang::ja;            // a case, by name
//   Lang::fromRaw("zh-Hant")         // by raw value, case-sensitive; nullopt for anything else
//   lang.rawValue(), lang.title(), lang.locale()
//   Lang::current()                  // the interface language, settled once per process
//   Lang(Lang::ja).templateFor(src) // a source text in a language that is not the interface's
class Lang {
public:
    enum Case { system, zhHans, zhHant, en, fr, es, de, ja, ko, pt, it };

    constexpr Lang(Case c) : case_(c) {}
    constexpr operator Case() const { return case_; }

    // The eleven cases in display order: system first, then the ten languages.
    static const std::array<Lang, 11>& allCases();
    static std::optional<Lang> fromRaw(const QString& raw);

    QString rawValue() const;  // "system", "zh-Hans", "zh-Hant", "en", ...
    QString id() const { return rawValue(); }
    // The language's own name ("日本語"), never translated; system gives L("跟随系统").
    QString title() const;
    // "ja_JP" and so on; system gives the desktop's locale.
    QLocale locale() const;

    // The interface language, never system: Prefs::lang() when it is a language, else the first of the
    // desktop's preferred languages that is one of ours, else English. Settled at first use.
    static Lang current();
    // Prefs::lang() as it was at first use (the settings page compares against it to offer a relaunch).
    static Lang chosenAtLaunch();
    // The rule behind current(), given the preference and the preferred language list (BCP 47 or
    // POSIX names such as "zh-Hant-TW", "pt_BR").
    static Lang resolve(Lang preference, const QStringList& preferred);

    // This language's translation of a source text; the text itself for zh-Hans, for system, and when
    // no table has it. No arguments are formatted.
    QString templateFor(const QString& source) const;
    // The same for a text about `count` things: the singular form where this language uses one for it.
    QString templateFor(const QString& source, std::optional<qint64> count) const;
    // Whether this language says `count` in the singular ("1 day", "0 jour" in French); false for the
    // languages without a plural.
    bool singular(qint64 count) const;

    // All tables of this language merged, read once per process (empty for zh-Hans and system).
    const QHash<QString, QString>& table() const;
    // Reads and merges <root>/<subsystem>/<raw>.json for every subsystem folder; a broken file adds nothing.
    // A text with forms by count gives its "other" form here.
    static QHash<QString, QString> loadTables(const QString& root, const QString& raw);
    // The "one" forms of the same tables.
    static QHash<QString, QString> loadSingulars(const QString& root, const QString& raw);
    // <data>/l10n
    static QString tablesRoot();

private:
    Case case_;
};
