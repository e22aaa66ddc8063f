/*
 * Derives label patterns from the translations of the text that text() formats, so recognition
 * follows the tables. anywhere() and whole() each join them into one expression, built at first
 * use and kept.
 */
#include "base/FigureLabel.h"

#include "base/L.h"
#include "base/Lang.h"

namespace FigureLabel {
namespace {
std::optional<QRegularExpression> compiled(const QString& pattern) {
    QRegularExpression re(pattern, QRegularExpression::UseUnicodePropertiesOption);
    if (!re.isValid()) return std::nullopt;
    re.optimize();
    return re;
}
}

const QStringList& patterns() {
    static const QStringList list = [] {
        QStringList forms;
        for (Lang lang : Lang::allCases())
            if (lang != Lang::system) forms << lang.templateFor(QStringLiteral("图%ld"));
        forms.removeDuplicates();
        QStringList out;
        for (const QString& form : forms) {
            QStringList parts = form.split(QStringLiteral("%ld"));
            // Escaping keeps a form's own punctuation literal. Once the forms are joined, each has
            // its own group, so the digits are not always in group 1.
            for (QString& part : parts) part = QRegularExpression::escape(part);
            out << parts.join(QStringLiteral("(\\d+)"));
        }
        return out;
    }();
    return list;
}

const std::optional<QRegularExpression>& anywhere() {
    static const auto re = compiled(patterns().join('|'));
    return re;
}

const std::optional<QRegularExpression>& whole() {
    // The (?:…) makes both anchors apply to every form, not just the first and the last.
    static const auto re = compiled("^(?:" + patterns().join('|') + ")$");
    return re;
}

bool isWhole(const QString& line) { return whole() && whole()->match(line).hasMatch(); }

QString text(qint64 figure) { return L("图%ld", figure); }
}
