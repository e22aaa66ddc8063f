#pragma once
#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSize>
#include <QString>

class QAbstractButton;
class QPainter;

// What the two button styles share: 16 px side padding, 36 px minimum height, a rounded shape of
// radius 10 with a 1 px border inside it, semibold body text, and 0.8 opacity while pressed, 0.4 when
// disabled.
namespace ButtonFace {
QFont font();
// The size for `text` with `lead` extra pixels before it (an indicator and its gap).
QSize size(const QString& text, int lead = 0);
double opacity(const QAbstractButton& button);

struct Look {
    QColor fill;    // transparent: none
    QColor border;
    QColor text;
};
// Draws the face into the button's rect; the text is centred, shifted right by `lead`.
void paint(QPainter& p, const QAbstractButton& button, const Look& look, int lead = 0);
}
