#pragma once
#include <QColor>
#include <QFont>
#include <QMargins>
#include <QString>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;
struct ModeColor;

// Small pieces the main window's pages share: plain-text labels in a colour role, the page title
// with its note, and the quiet text button.
namespace PageParts {
// Plain text only: texts from files must never be read as markup.
QLabel* label(const QString& text, const QFont& font, const ModeColor& role, QWidget* parent);
QLabel* wrapping(const QString& text, const QFont& font, const ModeColor& role, QWidget* parent);
// The page title with its note on the same baseline; returns the note label.
QLabel* header(QVBoxLayout* column, const QString& title, const QString& note, QWidget* parent);
// Fills a widget with a rounded card: `fill` inside a 1 px line-coloured border.
void paintCard(QWidget* widget, const QColor& fill, double radius);
// Makes `page` a vertical scroller around one content column and returns that column.
QVBoxLayout* scrolling(QWidget* page, const QMargins& margins, int spacing);
// A secondary button: flat, accent text, pointing hand.
QPushButton* quietButton(const QString& text, QWidget* parent);
}
