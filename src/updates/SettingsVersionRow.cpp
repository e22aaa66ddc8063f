/*
 * Builds the version label with its two buttons and keeps their colours in step with the palette.
 * The check button takes its enabled state from AppUpdates and sends its clicks back there, while
 * the history button opens the shared history window. restyle() runs once at construction and
 * again on each palette change.
 */
#include "updates/SettingsVersionRow.h"

#include "base/L.h"
#include "base/Palette.h"
#include "base/Typo.h"
#include "updates/AppUpdates.h"
#include "updates/VersionHistoryWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
QPushButton* quietButton(const QString& title) {
    auto* button = new QPushButton(title);
    button->setFont(Typo::meta());
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QString quietStyle() {
    // HexArgb writes #AARRGGBB, a form Qt style sheets accept, so translucent palette colours keep
    // their alpha.
    return QStringLiteral("QPushButton { color: %1; border: 1px solid %2; border-radius: 6px; padding: 3px 10px; }"
                          "QPushButton:hover { background: %3; }"
                          "QPushButton:disabled { color: %4; }")
        .arg(Palette::ink().name(QColor::HexArgb), Palette::line().name(QColor::HexArgb),
             Palette::hover().name(QColor::HexArgb), Palette::ink3().name(QColor::HexArgb));
}
}  // namespace

SettingsVersionRow::SettingsVersionRow(const QString& version, AppUpdates& updates, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // The label and buttons are created without a parent; adding them to the layout installed on
    // this row gives them one, and with it their lifetime.
    label_ = new QLabel(L("版本") + " " + version);
    label_->setFont(Typo::body());
    label_->setTextFormat(Qt::PlainText);
    row->addWidget(label_, 1, Qt::AlignVCenter);
    check_ = quietButton(L("检查更新…"));
    history_ = quietButton(L("版本记录…"));
    row->addWidget(check_, 0, Qt::AlignVCenter);
    row->addWidget(history_, 0, Qt::AlignVCenter);
    restyle();

    // The signal reports changes only, so the starting state has to be read once here.
    check_->setEnabled(updates.canCheck());
    connect(&updates, &AppUpdates::canCheckChanged, check_, &QPushButton::setEnabled);
    // With updates as the context object, the connection ends when it is destroyed and the
    // captured reference is not used afterwards.
    connect(check_, &QPushButton::clicked, &updates, [&updates] { updates.checkForUpdates(); });
    connect(history_, &QPushButton::clicked, this, [] { VersionHistoryWindow::shared().show(); });
}

void SettingsVersionRow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The colours are resolved when set: they follow an appearance switched while the row exists.
    if (event->type() == QEvent::PaletteChange) restyle();
}

void SettingsVersionRow::restyle() {
    QPalette p = label_->palette();
    p.setColor(QPalette::WindowText, Palette::ink());
    // This sends PaletteChange to the label, not to the row, so restyle() does not call itself
    // again.
    label_->setPalette(p);
    const QString style = quietStyle();
    for (QPushButton* button : {check_, history_}) button->setStyleSheet(style);
}
