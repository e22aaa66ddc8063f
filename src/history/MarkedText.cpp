/*
 * Builds one row per line that MarkedLine::split returns: an optional round badge and a label that
 * wraps, cuts and highlights the line's body. Any change of text, query or limit throws the rows
 * away and builds them anew. Within a row the label recuts its text on each resize, and answers
 * height questions for widths it does not have yet, so the layout can reserve the right space
 * first.
 */
#include "history/MarkedText.h"

#include "base/L.h"
#include "base/Palette.h"
#include "history/MarkedLine.h"
#include "history/SearchHighlightedText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int badgeSide = 18;
constexpr int spacing = 6;

class Badge : public QWidget {
public:
    Badge(qint64 number, QWidget* parent) : QWidget(parent), number_(number) {
        setFixedSize(badgeSide, badgeSide);
        // The number is painted, not held as text, so assistive tools get it through this name.
        setAccessibleName(L(QStringLiteral("第 %ld 处"), number));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Palette::mark());
        p.drawEllipse(rect());
        QFont font = this->font();
        font.setPixelSize(13);
        font.setBold(true);
        font.setStyleHint(QFont::Monospace, QFont::PreferDefault);
        p.setFont(font);
        p.setPen(Palette::markText());
        p.drawText(rect(), Qt::AlignCenter, QString::number(number_));
    }

private:
    qint64 number_;
};

// A line body that wraps to at most `limit` display lines, ending in "…" when cut.
class Body : public QLabel {
public:
    // The accessible name keeps the whole body even when the shown text is cut.
    Body(QString body, QString query, std::optional<int> limit, QWidget* parent)
        : QLabel(parent), body_(std::move(body)), query_(std::move(query)), limit_(limit) {
        setWordWrap(true);
        setTextFormat(Qt::RichText);
        setTextInteractionFlags(Qt::TextSelectableByMouse);
        setAlignment(Qt::AlignLeading | Qt::AlignTop);
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);  // wrapped text grows downward as the width shrinks
        setSizePolicy(policy);
        setAccessibleName(body_);
        refit(width());
    }

    // The height of the text as it will be cut at `w`, which is not what the label holds before it
    // has that width: a row laid out by the current text alone draws its lines over each other.
    int heightForWidth(int w) const override {
        // Without a limit the label already holds the full body, so QLabel's own answer is right
        // for any width.
        if (!limit_ || w <= 0) return QLabel::heightForWidth(w);
        const QString html = SearchHighlightedText::highlighted(cut(w, *limit_), query_);
        if (html == text()) return QLabel::heightForWidth(w);
        // A hidden label measures the text cut for `w`; setting that text on this label inside a
        // const height query would disturb the layout that is asking.
        if (!probe_) {
            probe_ = std::make_unique<QLabel>();
            probe_->setWordWrap(true);
            probe_->setTextFormat(Qt::RichText);
        }
        probe_->setFont(font());
        probe_->setText(html);
        return probe_->heightForWidth(w);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        refit(width());
    }

private:
    void refit(int width) {
        QString shown = body_;
        if (limit_ && width > 0) shown = cut(width, *limit_);
        // Highlighting comes after the cut, so the cut works on plain text and cannot split
        // markup.
        const QString html = SearchHighlightedText::highlighted(shown, query_);
        // Setting text asks for a new layout; skipping equal text keeps resizing from feeding
        // itself.
        if (html != text()) setText(html);
    }

    QString cut(int width, int limit) const {
        QTextLayout layout(body_, font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        int lines = 0;
        bool more = false;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            if (lines == limit) { more = true; break; }
            ++lines;
        }
        layout.endLayout();
        // A limit below 1 shows the whole body, which also keeps lineAt() from getting a negative
        // index.
        if (!more || limit < 1) return body_;
        // The last kept line gives up its end to the ellipsis.
        const int lastStart = layout.lineAt(limit - 1).textStart();
        const QString last = QFontMetrics(font()).elidedText(body_.mid(lastStart), Qt::ElideRight, width);
        return body_.left(lastStart) + last;
    }

    QString body_, query_;
    std::optional<int> limit_;
    mutable std::unique_ptr<QLabel> probe_;
};

}  // namespace

MarkedText::MarkedText(const QString& text, std::optional<int> lineLimit, const QString& query, QWidget* parent)
    : QWidget(parent), text_(text), lineLimit_(lineLimit), query_(query), rows_(new QVBoxLayout(this)) {
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(spacing);
    rebuild();
}

void MarkedText::setText(const QString& text) { text_ = text; rebuild(); }
void MarkedText::setQuery(const QString& query) { query_ = query; rebuild(); }
void MarkedText::setLineLimit(std::optional<int> lineLimit) { lineLimit_ = lineLimit; rebuild(); }

// Deleting a layout leaves its widgets alive as children of this one, so each row's widgets are
// deleted by hand before the row. The closing stretch has no layout and is simply deleted.
void MarkedText::rebuild() {
    while (QLayoutItem* item = rows_->takeAt(0)) {
        if (QLayout* row = item->layout()) {
            while (QLayoutItem* inner = row->takeAt(0)) {
                delete inner->widget();
                delete inner;
            }
        }
        delete item;
    }
    for (const MarkedLine& line : MarkedLine::split(text_)) {
        auto* row = new QHBoxLayout;
        row->setSpacing(spacing);
        if (line.number) row->addWidget(new Badge(*line.number, this), 0, Qt::AlignTop);
        auto* body = new Body(line.body, query_, lineLimit_, this);
        body->setObjectName(line.id);
        row->addWidget(body, 1);
        rows_->addLayout(row);
    }
    // Takes up spare height, so the rows stay together at the top.
    rows_->addStretch(0);
}
