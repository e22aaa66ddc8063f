/*
 * Both lookups go through FigureLang::ui; the second then fills the first placeholder of the
 * translated text and returns a text without one unchanged.
 */
#include "capture/KeyText.h"

#include "capture/FigureLang.h"

#include <QRegularExpression>

namespace KeyText {
QString tr(const QString& source) { return FigureLang::ui(source); }

QString tr(const QString& source, const QString& arg) {
    static const QRegularExpression placeholder(QStringLiteral("%(@|ld)"));
    QString text = tr(source);
    const auto match = placeholder.match(text);
    if (!match.hasMatch()) return text;
    return text.replace(match.capturedStart(), match.capturedLength(), arg);
}
}
