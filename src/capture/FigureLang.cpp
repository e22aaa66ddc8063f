#include "capture/FigureLang.h"

#include "app/Paths.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMutex>

namespace FigureLang {
namespace {

QString simplified() { return QStringLiteral("zh-Hans"); }

// Every table of a language under l10n/<subsystem>/<lang>.json, merged.
QHash<QString, QString> loadTables(const QString& lang) {
    QHash<QString, QString> merged;
    const QDir root(Paths::dataDir() + "/l10n");
    for (const QString& sub : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        QFile file(root.filePath(sub + "/" + lang + ".json"));
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QJsonObject table = QJsonDocument::fromJson(file.readAll()).object();
        for (auto it = table.begin(); it != table.end(); ++it)
            if (it.value().isString()) merged.insert(it.key(), it.value().toString());
    }
    return merged;
}

const QHash<QString, QString>& tables(const QString& lang) {
    static QMutex lock;
    static QHash<QString, QHash<QString, QString>> cache;
    QMutexLocker hold(&lock);
    auto it = cache.find(lang);
    if (it == cache.end()) it = cache.insert(lang, loadTables(lang));
    return *it;  // entries are never removed, so the reference stays valid
}

QString mapLocale(const QString& name) {
    const QString n = QString(name).replace('_', '-');
    if (n.startsWith("zh")) {
        const bool traditional = n.contains("Hant") || n.contains("-TW") || n.contains("-HK") || n.contains("-MO");
        return traditional ? QStringLiteral("zh-Hant") : simplified();
    }
    const QString base = n.section('-', 0, 0);
    return all().contains(base) ? base : QString();
}

}  // namespace

const QStringList& all() {
    static const QStringList langs{"zh-Hans", "zh-Hant", "en", "fr", "es", "de", "ja", "ko", "pt", "it"};
    return langs;
}

QString current() {
    static const QString resolved = [] {
        for (const QString& name : QLocale::system().uiLanguages()) {
            const QString lang = mapLocale(name);
            if (!lang.isEmpty()) return lang;
        }
        return QStringLiteral("en");
    }();
    return resolved;
}

QString templateFor(const QString& lang, const QString& source) {
    if (lang == simplified()) return source;
    return tables(lang).value(source, source);
}

QString ui(const QString& source) { return templateFor(current(), source); }

QString figureLabel(qint64 figure, const QString& lang) {
    QString text = templateFor(lang, QStringLiteral("图%ld"));
    // A translation without exactly one placeholder would lose the number: use the source form.
    if (text.count(QLatin1String("%ld")) != 1) text = QStringLiteral("图%ld");
    return text.replace(QLatin1String("%ld"), QString::number(figure));
}
}
