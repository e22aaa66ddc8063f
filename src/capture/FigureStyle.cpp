/*
 * Supplies the fixed colours and bold fonts a figure is drawn with. Both font functions go through
 * latinFamily(), which registers the fonts before it looks for a family.
 */
#include "capture/FigureStyle.h"

#include "base/BrandFonts.h"
#include "base/Palette.h"

#include <QFontDatabase>

namespace FigureStyle {
namespace {

QString latinFamily() {
    registerFonts();
    // Looked up once and kept for the whole run, so the registration above must come first.
    static const QString family = QFontDatabase::families().contains("Geist") ? QStringLiteral("Geist")
                                                                              : QStringLiteral("Noto Sans CJK SC");
    return family;
}

QString cjkFamily(const QString& lang) { return BrandFonts::cjkFamily(Lang::fromRaw(lang).value_or(Lang::zhHans)); }

bool isCjk(const QString& lang) { return lang.startsWith("zh") || lang == "ja" || lang == "ko"; }

QFont boldFont(const QStringList& families, double pixelSize) {
    QFont font;
    font.setFamilies(families);
    // Qt needs a pixel size above zero: 0.3 rounds to 0 and is raised to 1.
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setWeight(QFont::Bold);
    // Hinting differs between machines; unhinted outlines render the same everywhere.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

}  // namespace

// The figure looks the same in either appearance: these roles are fixed colours.
QColor mark() { return Palette::mode::mark().light; }
QColor markText() { return Palette::mode::markText().light; }
QColor figureBack() { return Palette::mode::figureBack().light; }
QColor figureText() { return Palette::mode::figureText().light; }

void registerFonts() { BrandFonts::registerAll(); }

QFont badgeFont(double pixelSize) { return boldFont({latinFamily(), cjkFamily("zh-Hans")}, pixelSize); }

QFont labelFont(double pixelSize, const QString& lang) {
    // Qt tries families in order, so in a CJK label the digits also come from the CJK font when it
    // has them.
    if (isCjk(lang)) return boldFont({cjkFamily(lang), latinFamily()}, pixelSize);
    return boldFont({latinFamily(), cjkFamily("zh-Hans")}, pixelSize);
}
}
