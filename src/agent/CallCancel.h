#pragma once
#include <QObject>

// Set once when the agent that made a call has gone before its answer (it cancelled the call, or its
// connection closed): work that waits on the user for it stops, and a question it left on the screen
// is withdrawn. GUI thread.
class CallCancel : public QObject {
    Q_OBJECT
public:
    bool isCancelled() const { return cancelled_; }
    void cancel() {
        if (cancelled_) return;
        cancelled_ = true;
        emit cancelled();
    }

signals:
    void cancelled();

private:
    bool cancelled_ = false;
};
