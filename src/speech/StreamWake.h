#pragma once
// Wakes a waiting coroutine on its own thread when a stream's state changed.
#include <QObject>

class StreamWake : public QObject {
    Q_OBJECT
signals:
    void changed();
};
