#include "ui/ThinScrollBar.h"

#include "base/Palette.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>

ThinScrollBar::ThinScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {
    restyle();
    // The sheet gives the bar a palette of its own, so a new application palette no longer reaches it
    // as a palette change: the application's own notice does.
    qApp->installEventFilter(this);
}

void ThinScrollBar::install(QAbstractScrollArea* area) {
    area->setVerticalScrollBar(new ThinScrollBar(Qt::Vertical));
    area->setHorizontalScrollBar(new ThinScrollBar(Qt::Horizontal));
}

bool ThinScrollBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) restyle();
    return QScrollBar::eventFilter(watched, event);
}

void ThinScrollBar::restyle() {
    QColor handle = Palette::ink();
    handle.setAlphaF(0.3);
    const QString sheet =
        QStringLiteral("QScrollBar { background: transparent; margin: 2px; }"
                       "QScrollBar:vertical { width: %1px; }"
                       "QScrollBar:horizontal { height: %1px; }"
                       "QScrollBar::handle { background: %2; border-radius: 3px; }"
                       "QScrollBar::handle:vertical { min-height: 24px; }"
                       "QScrollBar::handle:horizontal { min-width: 24px; }"
                       "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }"
                       "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }")
            .arg(thickness)
            .arg(handle.name(QColor::HexArgb));
    if (sheet != styleSheet()) setStyleSheet(sheet);
}
