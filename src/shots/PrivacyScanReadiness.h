#pragma once
#include <QMutex>

// Whether the masking engine has proved itself, and so how long a scan may take: the first scans (and
// every scan after a failed or late one) get the long budget, the others the short one. Shared by the
// scan thread, callers' tasks and the GUI thread.
class PrivacyScanReadiness {
public:
    PrivacyScanReadiness(double initialBudget, double normalBudget) : initialBudget(initialBudget), normalBudget(normalBudget) {}

    const double initialBudget;  // seconds, until prepared
    const double normalBudget;   // seconds, once prepared

    bool prepared() const {
        QMutexLocker hold(&lock_);
        return prepared_;
    }
    void setPrepared(bool on) {
        QMutexLocker hold(&lock_);
        prepared_ = on;
    }
    bool needsPreparation() const { return !prepared(); }
    double budget() const { return prepared() ? normalBudget : initialBudget; }

private:
    mutable QMutex lock_;
    bool prepared_ = false;
};
