/*
 * Lays out one settings group: a heading, a card and, once asked for, a footer. addRow() and
 * addWide() wrap a control in a row widget that is a direct child of the card, and the card finds
 * its rows among its children when it paints the hairlines. A control handed in is reparented to
 * its row, so callers can create it without a parent.
 */
#include "window/SettingsSection.h"

#include "base/Palette.h"
#include "base/Typo.h"
#include "window/PageParts.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// The card behind the rows, with a hairline between rows.
class Card : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        // paintCard() has closed its own painter by the time it returns, which matters because a
        // widget takes one active painter at a time.
        PageParts::paintCard(this, Palette::surface(), 10);
        QPainter p(this);
        bool first = true;
        for (QObject* child : children()) {
            auto* row = qobject_cast<QWidget*>(child);
            // The card's layout is among the children too and fails the cast. Hidden rows are
            // passed over, so a row that is not showing leaves no stray line.
            if (!row || !row->isVisible()) continue;
            // The line falls in the 1 px gap the layout leaves between rows: with rows 40 high the
            // second starts at y = 41 and its line is drawn at y = 40. The first visible row gets
            // none.
            if (!first) p.fillRect(QRect(14, row->y() - 1, width() - 28, 1), Palette::line());
            first = false;
        }
    }
};

QWidget* rowOf(QWidget* card) {
    auto* row = new QWidget(card);
    row->setMinimumHeight(40);
    return row;
}
}  // namespace

SettingsSection::SettingsSection(const QString& title, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    QFont headFont = Typo::label();
    headFont.setWeight(QFont::Medium);
    QLabel* head = PageParts::label(title, headFont, Palette::mode::ink2(), this);
    head->setContentsMargins(14, 0, 0, 0);
    column->addWidget(head);
    card_ = new Card(this);
    rows_ = new QVBoxLayout(card_);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(1);
    column->addWidget(card_);
}

QWidget* SettingsSection::addRow(const QString& label, QWidget* control) {
    QWidget* row = rowOf(card_);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(14, 6, 14, 6);
    line->setSpacing(12);
    QLabel* text = PageParts::wrapping(label, Typo::body(), Palette::mode::ink(), row);
    line->addWidget(text, 1);
    control->setParent(row);
    // A control is named by its row, unless it shows a text of its own. The desktop's accessibility
    // bus names a drop-down by its value and tells what it sets through the label it is labelled by.
    const auto* button = qobject_cast<QAbstractButton*>(control);
    // A drop-down has no text in this sense, so it takes the row's label as its name and becomes
    // the label's buddy. A button reading "立即重启" keeps its own text, and a name set beforehand is
    // never replaced.
    const bool ownText = qobject_cast<QLabel*>(control) || (button && !button->text().isEmpty());
    if (control->accessibleName().isEmpty() && !ownText) control->setAccessibleName(label);
    if (!ownText) text->setBuddy(control);
    line->addWidget(control, 0, Qt::AlignRight | Qt::AlignVCenter);
    rows_->addWidget(row);
    return row;
}

QWidget* SettingsSection::addWide(QWidget* control) {
    QWidget* row = rowOf(card_);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(14, 6, 14, 6);
    control->setParent(row);
    line->addWidget(control);
    rows_->addWidget(row);
    return row;
}

// Made on the first call, so a section without a footer has no empty line under its card. Later
// calls return the same label.
QLabel* SettingsSection::footer() {
    if (!footer_) {
        footer_ = PageParts::wrapping(QString(), Typo::small(), Palette::mode::ink2(), this);
        footer_->setContentsMargins(14, 0, 14, 0);
        layout()->addWidget(footer_);
    }
    return footer_;
}
