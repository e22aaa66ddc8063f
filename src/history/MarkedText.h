#pragma once
#include <QString>
#include <QWidget>
#include <optional>

class QVBoxLayout;

// Capture text shown line by line: a line that starts with a circled mark number gets a round
// badge in the mark colour with the plain number, and the query's matches are highlighted.
class MarkedText : public QWidget {
    Q_OBJECT
public:
    explicit MarkedText(const QString& text = {}, std::optional<int> lineLimit = std::nullopt,
                        const QString& query = {}, QWidget* parent = nullptr);

    void setText(const QString& text);
    void setQuery(const QString& query);
    void setLineLimit(std::optional<int> lineLimit);
    QString text() const { return text_; }

private:
    void rebuild();

    QString text_;
    std::optional<int> lineLimit_;
    QString query_;
    QVBoxLayout* rows_;
};
