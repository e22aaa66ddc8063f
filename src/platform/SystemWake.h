#pragma once
#include <QObject>

// Tells when the computer has woken from sleep (logind's PrepareForSleep(false) on the system bus).
// Nothing is reported where there is no system bus or no logind. GUI thread.
class SystemWake : public QObject {
    Q_OBJECT
public:
    static SystemWake& shared();
    SystemWake();

signals:
    void woke();

private slots:
    void prepareForSleep(bool sleeping);
};
