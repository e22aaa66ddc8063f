#pragma once
#include <QList>
#include <QString>
#include <QWidget>

// A design mock-up of the first-run window's setup stage, 980 x 620: the steps with their progress
// on the left; the current step (screen recording and microphone), a drawn copy of the system's
// settings row and two buttons on the right. A static picture: nothing on it works.
class FlowSetup : public QWidget {
public:
    struct Step {
        QString title;
        QString detail;
        int state;  // 2 done, 1 in progress, 0 to do
    };
    explicit FlowSetup(const QList<Step>& steps, QWidget* parent = nullptr);
    static constexpr QSize size{980, 620};
    // The four steps the first-run render shows, the second in progress.
    static QList<Step> sample();
};
