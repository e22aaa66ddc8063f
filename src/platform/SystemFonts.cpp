#include "platform/SystemFonts.h"

#include <fontconfig/fontconfig.h>

namespace SystemFonts {

QString fileFor(const QString& family, bool bold) {
    if (!FcInit()) return {};
    const QByteArray name = family.toUtf8();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    QString file;
    bool sameFamily = false;
    FcChar8* value = nullptr;
    for (int i = 0; match && !sameFamily && FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i)
        sameFamily = QString::fromUtf8(reinterpret_cast<const char*>(value)).compare(family, Qt::CaseInsensitive) == 0;
    if (sameFamily && FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch)
        file = QString::fromUtf8(reinterpret_cast<const char*>(value));
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}
}
