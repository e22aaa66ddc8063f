/*
 * Lays out one warning line: a fixed-size mark, a text that takes the spare width, and a button
 * that runs the given action. The row keeps only its text, for reading back, and knows nothing of
 * the flag behind it.
 */
#include "onboarding/SetupRow.h"

#include "base/Palette.h"
#include "base/Symbol.h"
#include "base/Typo.h"
#include "ui/QuietButton.h"
#include "ui/Text.h"

#include <QHBoxLayout>
#include <QPainter>

namespace {
// The warning symbol in the warning colour, resolved when painted.
class WarnMark : public QWidget {
public:
    explicit WarnMark(QWidget* parent) : QWidget(parent) { setFixedSize(14, 14); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        Symbol::paint(p, QStringLiteral("exclamationmark.circle.fill"), QRectF(rect()), Palette::warn());
    }
};
}

SetupRow::SetupRow(const QString& text, const QString& button, std::function<void()> action, QWidget* parent)
    : QWidget(parent), text_(text) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new WarnMark(this), 0, Qt::AlignVCenter);
    auto* label = Text::label(text, Typo::label(), Palette::mode::ink(), this);
    row->addWidget(label, 1);
    auto* fix = new QuietButton(button, this);
    fix->setTextFont(Typo::label());
    fix->setFixedHeight(24);
    // The connection owns the action from here on. It is called without a test, so callers must
    // pass a non-empty function.
    connect(fix, &QPushButton::clicked, this, [action = std::move(action)] { action(); });
    row->addWidget(fix, 0, Qt::AlignVCenter);
}
