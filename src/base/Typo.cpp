/*
 * Builds every text style through font(), which puts together a list of families, a pixel size and
 * a weight. The language and the brand switch are read at that moment, so a QFont kept by a caller
 * does not follow later changes of either.
 */
#include "base/Typo.h"

#include "base/BrandFonts.h"
#include "base/Lang.h"

#include <QFontDatabase>

#include <atomic>

namespace Typo {
namespace {

std::atomic<bool> brandSystemFont{false};

QFont make(const QString& family, int pixels, QFont::Weight weight) { return font(family, pixels, weight); }

const QString geist = QStringLiteral("Geist");
const QString geistMono = QStringLiteral("Geist Mono");

}  // namespace

void useBrandSystemFont(bool on) { brandSystemFont = on; }

QString systemFamily() {
    if (brandSystemFont) return geist;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

// The mono styles below name Geist Mono themselves and do not come through here; their next
// fallback is systemFamily().
QString monoFamily() {
    if (brandSystemFont) return geistMono;
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

QFont font(const QString& family, double pixels, QFont::Weight weight) {
    BrandFonts::registerAll();  // the tray application registers them after its icon is up
    QFont font;
    QStringList families;
    if (!family.isEmpty()) families << family;
    families << systemFamily() << BrandFonts::cjkFamily(Lang::current());
    font.setFamilies(families);
    // Qt refuses pixel sizes of zero or less, so 0.4, which rounds to 0, becomes 1.
    font.setPixelSize(qMax(1, qRound(pixels)));
    font.setWeight(weight);
    return font;
}

QFont page() { return make(geist, 20, QFont::DemiBold); }
QFont homeStatValue() { return make(geistMono, 14, QFont::Medium); }
QFont logo() { return make(geist, 16, QFont::DemiBold); }
// An empty family adds nothing to the list, so the system family leads it.
QFont body() { return make({}, 13, QFont::Normal); }
QFont meta() { return make({}, 12, QFont::Normal); }
QFont label() { return make({}, 11, QFont::Normal); }
QFont small() { return make({}, 13, QFont::Normal); }
QFont mono() { return make(geistMono, 12, QFont::Normal); }
QFont monoSmall() { return make(geistMono, 11, QFont::Normal); }
QFont compareCaption() { return make({}, 28, QFont::DemiBold); }
}
