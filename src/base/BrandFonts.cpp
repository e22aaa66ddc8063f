#include "base/BrandFonts.h"

#include "base/Paths.h"
#include "platform/SystemFonts.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QtConcurrent>

#include <mutex>

namespace BrandFonts {

QStringList registerFolder(const QString& dir) {
    QStringList families;
    const QFileInfoList files = QDir(dir).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& f : files) {
        if (f.suffix() != QLatin1String("ttf")) continue;
        const int id = QFontDatabase::addApplicationFont(f.absoluteFilePath());
        if (id >= 0) families << QFontDatabase::applicationFontFamilies(id);
    }
    families.removeDuplicates();
    return families;
}

void registerAll() {
    if (!QGuiApplication::instance()) return;
    static std::once_flag once;
    std::call_once(once, [] {
        registerFolder(Paths::dataDir() + QStringLiteral("/fonts"));
        // The CJK collections are large: use the desktop's files where fontconfig has them.
        for (bool bold : {false, true}) {
            const QString file = SystemFonts::fileFor(QStringLiteral("Noto Sans CJK SC"), bold);
            if (!file.isEmpty()) QFontDatabase::addApplicationFont(file);
        }
    });
}

void registerSoon() {
    if (QGuiApplication::instance()) (void)QtConcurrent::run(registerAll);
}

QString cjkFamily(Lang lang) {
    switch (lang) {
    case Lang::zhHant: return QStringLiteral("Noto Sans CJK TC");
    case Lang::ja: return QStringLiteral("Noto Sans CJK JP");
    case Lang::ko: return QStringLiteral("Noto Sans CJK KR");
    default: return QStringLiteral("Noto Sans CJK SC");
    }
}
}
