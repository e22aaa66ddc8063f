/*
 * Shows the custom trigger's state and passes clicks on. The row keeps no state of its own: clicks
 * change the stored settings or start and stop the recorder, and rebuild() then reads both again
 * and sets every text and switch from them. The recorder is held by reference, so it must outlive
 * the row.
 */
#include "capture/CustomKeyRow.h"

#include "capture/KeyRecorder.h"
#include "base/L.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CustomKeyRow::CustomKeyRow(TriggerSettings s, KeyRecorder& r, QWidget* parent)
    : QWidget(parent), settings(std::move(s)), recorder(r), toggle_(new QCheckBox(this)), hint_(new QLabel(this)),
      button_(new QPushButton(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(toggle_);
    auto* line = new QHBoxLayout;
    hint_->setWordWrap(true);
    QFont small = hint_->font();
    small.setPixelSize(11);
    hint_->setFont(small);
    hint_->setForegroundRole(QPalette::PlaceholderText);
    button_->setFlat(true);
    line->addWidget(hint_, 1);
    line->addWidget(button_);
    column->addLayout(line);

    // Uses clicked, which setChecked() does not emit, so rebuild() can set the box without writing
    // the settings again.
    connect(toggle_, &QCheckBox::clicked, this, &CustomKeyRow::setChosen);
    connect(button_, &QPushButton::clicked, this, &CustomKeyRow::buttonClicked);
    connect(&recorder, &KeyRecorder::changed, this, &CustomKeyRow::rebuild);
    settings.watch(this, [this] { rebuild(); });
    rebuild();
}

void CustomKeyRow::rebuild() {
    const auto custom = settings.customKey();
    toggle_->setText(PointKeys::title(PointKey::custom, custom));
    toggle_->setChecked(settings.pointKeys().contains(PointKey::custom));
    // With no key recorded there is nothing to turn on, so the switch stays disabled until one is
    // stored.
    toggle_->setEnabled(custom.has_value());
    if (recorder.recording()) {
        hint_->setText(recorder.note().value_or(
            L("按下想用的键：鼠标中键或侧键、右 Alt 这类单个修饰键、组合键或 F 键。Esc 取消。")));
        button_->setText(L("取消"));
    } else {
        hint_->setText(L("鼠标键、罗技等改键软件发的组合键都能录。"));
        button_->setText(custom ? L("换一个键…") : L("录一个键…"));
    }
}

void CustomKeyRow::setChosen(bool on) {
    // Changes only the custom entry of the stored set, so the other chosen keys survive the write.
    PointKeySet keys = settings.pointKeys();
    if (on)
        keys.insert(PointKey::custom);
    else
        keys.erase(PointKey::custom);
    settings.setPointKeys(keys);
    rebuild();
}

void CustomKeyRow::buttonClicked() {
    if (recorder.recording())
        recorder.stop();
    else
        recorder.start();
}
