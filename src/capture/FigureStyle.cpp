#include "capture/FigureStyle.h"

#include "app/Paths.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QGuiApplication>
#include <mutex>

namespace FigureStyle {
namespace {

const char* const cjkBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

QString latinFamily() {
    registerFonts();
    static const QString family = QFontDatabase::families().contains("Geist") ? QStringLiteral("Geist")
                                                                              : QStringLiteral("Noto Sans CJK SC");
    return family;
}

QString cjkFamily(const QString& lang) {
    if (lang == "zh-Hant") return QStringLiteral("Noto Sans CJK TC");
    if (lang == "ja") return QStringLiteral("Noto Sans CJK JP");
    if (lang == "ko") return QStringLiteral("Noto Sans CJK KR");
    return QStringLiteral("Noto Sans CJK SC");
}

bool isCjk(const QString& lang) { return lang.startsWith("zh") || lang == "ja" || lang == "ko"; }

QFont boldFont(const QStringList& families, double pixelSize) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setWeight(QFont::Bold);
    // Hinting differs between machines; unhinted outlines render the same everywhere.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

}  // namespace

QColor mark() { return QColor(0xFF, 0x6A, 0x1F); }
QColor markText() { return QColor(0x0B, 0x0B, 0x0C); }
QColor figureBack() { return QColor(0, 0, 0, qRound(0.78 * 255)); }
QColor figureText() { return Qt::white; }

void registerFonts() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (!QGuiApplication::instance()) return;
        QDirIterator it(Paths::dataDir() + "/fonts", {"*.ttf", "*.otf", "*.ttc"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) QFontDatabase::addApplicationFont(it.next());
        QFontDatabase::addApplicationFont(QString::fromLatin1(cjkBold));
    });
}

QFont badgeFont(double pixelSize) { return boldFont({latinFamily(), cjkFamily("zh-Hans")}, pixelSize); }

QFont labelFont(double pixelSize, const QString& lang) {
    if (isCjk(lang)) return boldFont({cjkFamily(lang), latinFamily()}, pixelSize);
    return boldFont({latinFamily(), cjkFamily("zh-Hans")}, pixelSize);
}
}

namespace FigureStyle {
QColor highlight() { return QColor(0xF4, 0x7A, 0x32); }
QColor onHighlight() { return QColor(0x20, 0x2C, 0x35); }
}
