#pragma once
#include <QCoreApplication>
#include <QThread>

// Main-actor code runs on the Qt GUI thread; this catches a call from anywhere else in debug builds.
inline bool onMainThread() {
    auto* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}
inline void assertMainThread() { Q_ASSERT_X(onMainThread(), "assertMainThread", "called off the GUI thread"); }
