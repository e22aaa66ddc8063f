/*
 * Installs the in-memory tap and keys as the platform's own for as long as the fixture lives, and
 * sends the log to a temporary folder. The settings it hands out are callbacks onto its members,
 * so a test changes keys, custom or recording directly and the code under test sees the new value
 * at its next call.
 */
#pragma once
// Trigger settings held in memory and a scripted tap, shared by the trigger-key tests.
#include "base/PointLog.h"
#include "capture/TriggerSettings.h"
#include "platform/Platform.h"
#include "platform/memory/MemoryEventTap.h"
#include "platform/memory/MemoryKeys.h"
#include "support/ManualClock.h"

#include <QFile>
#include <QTemporaryDir>

struct TriggerFixture {
    PointKeySet keys{PointKey::fn, PointKey::leftOption};
    std::optional<CustomKey> custom;
    bool recording = false;
    MemoryEventTap tap;
    MemoryKeys synthetic;
    ManualClock clock;  // the arming time passes when a test says so
    QTemporaryDir logDir;

    TriggerFixture() {
        qputenv("DADIDU_DADUZED_ODO", logDir.path().toUtf8());
        PointLog::setEcho(false);
        Platform::use(&tap);
        Platform::use(&synthetic);
    }
    ~TriggerFixture() {
        // The destructor body runs before the members are destroyed, so Platform lets go of tap
        // and synthetic while they still exist.
        Platform::drop<EventTap>();
        Platform::drop<Keys>();
        qunsetenv("DADIDU_DADUZED_ODO");
        PointLog::setEcho(true);
    }

    TriggerSettings settings() {
        // The callbacks capture this, so whatever holds these settings must not use them after the
        // fixture is gone, and the fixture must stay where it was built.
        TriggerSettings s;
        s.pointKeys = [this] { return keys; };
        s.setPointKeys = [this](const PointKeySet& k) { keys = k; };
        s.customKey = [this] { return custom; };
        s.setCustomKey = [this](const std::optional<CustomKey>& k) { custom = k; };
        s.recording = [this] { return recording; };
        return s;
    }

    QString log() const {
        // A log that was never written reads as an empty string, so a test can check that nothing
        // was logged.
        QFile f(logDir.path() + "/point.log");
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    static InputEvent event(InputEvent::Kind kind, int code, uint64_t flags, double time = 0, bool repeat = false,
                            const QString& text = {}) {
        InputEvent e;
        e.kind = kind;
        e.code = code;
        e.flags = flags;
        e.time = time;
        e.repeat = repeat;
        e.text = text;
        return e;
    }
};
