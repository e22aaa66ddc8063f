#pragma once
// Wakes a coroutine waiting on its own thread when something it waits for changed.
#include <QObject>

class StreamWake : public QObject {
    Q_OBJECT
signals:
    void changed();
};
