/*
 * Answers the figure code's language questions through Lang and L, with a fallback where a
 * language name is not recognised.
 */
#include "capture/FigureLang.h"

#include "base/L.h"
#include "base/Lang.h"

namespace FigureLang {

const QStringList& all() {
    static const QStringList langs = [] {
        QStringList raw;
        for (Lang lang : Lang::allCases())
            if (lang != Lang::system) raw << lang.rawValue();
        return raw;
    }();
    return langs;
}

QString current() { return Lang::current().rawValue(); }

QString templateFor(const QString& lang, const QString& source) {
    const auto l = Lang::fromRaw(lang);
    return l ? l->templateFor(source) : source;
}

QString ui(const QString& source) { return L(source); }

QString figureLabel(qint64 figure, const QString& lang) {
    const QString source = QStringLiteral("图%ld");
    // The Chinese source, placeholder included, is the lookup key for the template; the number is
    // filled in afterwards. An unknown language gets the Simplified Chinese label.
    const auto l = Lang::fromRaw(lang).value_or(Lang::zhHans);
    return TextFormat::localized(l.templateFor(source), source, {figure}, l.locale());
}
}
