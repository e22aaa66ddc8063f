#pragma once
#include <QLabel>
#include <QString>

// A text with every match of a query painted on the accent colour. The text is always shown as plain
// text: whatever it holds ("<img src=…>" included) is escaped, never read as markup.
class SearchHighlightedText : public QLabel {
    Q_OBJECT
public:
    explicit SearchHighlightedText(const QString& text = {}, const QString& query = {}, QWidget* parent = nullptr);

    void setText(const QString& text);
    void setQuery(const QString& query);
    QString plainText() const { return text_; }

    // The text as rich text: escaped, line breaks kept, matches of the query highlighted.
    static QString highlighted(const QString& text, const QString& query);

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    QString text_, query_;
};
