#pragma once
#include "mockups/MockWidget.h"

#include <QDateTime>
#include <QLabel>
#include <QScrollArea>
#include <QStringList>

// Small widgets the mock history designs are built from: texts in a role colour, the project's
// symbols, painted segmented pickers, rules, the picture tile and the capture-time text.
namespace MockParts {
QLabel* text(const QString& text, const QFont& font, const QColor& colour);
// One of the project's symbols tinted `colour`, in a `side` x `side` box.
MockWidget* symbol(const QString& name, double side, const QColor& colour);
// A segmented picker, `selected` drawn raised; painted, it takes no input.
MockWidget* segmented(const QStringList& segments, int selected, double width);
// A 1-point rule across (horizontal) or along (vertical) its layout.
QWidget* rule(Qt::Orientation orientation);
// The capture's screenshot tile.
MockWidget* image(const std::optional<QString>& url, QSizeF size, double radius);
// The capture time written like 09:41: two-digit hour in the locale's hour cycle, no AM/PM marker.
QString clock(const QDateTime& date, const QLocale& locale);
// The interface's day label of `date` without its "今天 · " prefix.
QString dayWithoutToday(const QDate& date);
// A widget whose background is the role colour (Window role, filled).
void fillBehind(QWidget* widget, const QColor& colour);
// A vertical scroll view whose indicator is a thin rounded bar, as on the designs' platform.
QScrollArea* scrollArea();
// The application's search field with a fixed empty text: it takes no focus, so no caret shows.
QWidget* search(const QString& prompt);
// Title 2 and Title 3 of the platform's type scale: 17 and 15 points.
QFont title2(QFont::Weight weight = QFont::Bold);
QFont title3(QFont::Weight weight = QFont::Bold);
}
