#include "history/SearchHighlightedText.h"

#include "base/Palette.h"
#include "history/SearchMatch.h"

#include <QEvent>

SearchHighlightedText::SearchHighlightedText(const QString& text, const QString& query, QWidget* parent)
    : QLabel(parent), text_(text), query_(query) {
    QLabel::setTextFormat(Qt::RichText);
    refresh();
}

void SearchHighlightedText::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    refresh();
}

void SearchHighlightedText::setQuery(const QString& query) {
    if (query == query_) return;
    query_ = query;
    refresh();
}

QString SearchHighlightedText::highlighted(const QString& text, const QString& query) {
    const QString open = QStringLiteral("<span style=\"background-color:%1;color:%2\">")
                             .arg(Palette::accent().name(), Palette::onAccent().name());
    QString html;
    qsizetype from = 0;
    for (const SearchMatch::Range& r : SearchMatch::ranges(text, query)) {
        html += text.mid(from, r.start - from).toHtmlEscaped();
        html += open + text.mid(r.start, r.end - r.start).toHtmlEscaped() + QStringLiteral("</span>");
        from = r.end;
    }
    html += text.mid(from).toHtmlEscaped();
    return QStringLiteral("<span style=\"white-space:pre-wrap\">") + html + QStringLiteral("</span>");
}

void SearchHighlightedText::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // The highlight colours follow the appearance.
    if (event->type() == QEvent::PaletteChange) refresh();
}

void SearchHighlightedText::refresh() {
    QLabel::setText(highlighted(text_, query_));
    setAccessibleName(text_);
}
