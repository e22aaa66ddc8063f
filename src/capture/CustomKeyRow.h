#pragma once
#include "capture/TriggerSettings.h"

#include <QWidget>

class KeyRecorder;
class QCheckBox;
class QLabel;
class QPushButton;

// The settings row of the custom trigger: a switch that turns it on or off, and a line that records
// a new one (or cancels the recording under way) with its hint or the recorder's note.
class CustomKeyRow : public QWidget {
    Q_OBJECT
public:
    CustomKeyRow(TriggerSettings pointKeys, KeyRecorder& recorder, QWidget* parent = nullptr);

    // Reads the stored trigger and the recorder again.
    void rebuild();

    QCheckBox* toggle() const { return toggle_; }
    QLabel* hint() const { return hint_; }
    QPushButton* button() const { return button_; }

private:
    void setChosen(bool on);
    void buttonClicked();

    TriggerSettings settings;
    KeyRecorder& recorder;
    QCheckBox* toggle_;
    QLabel* hint_;
    QPushButton* button_;
};
