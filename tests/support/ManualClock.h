/*
 * Alarms enter themselves in the clock's list when built and leave it when destroyed, so none may
 * outlive its clock. Starting one fixes its due time from the current `now`, and advance() then
 * runs the callbacks directly, without an event loop.
 */
#pragma once
// A clock that moves only when a test moves it: alarms fire inside `advance`, in the order they fall due.
#include "base/Clock.h"

#include <QList>

class ManualClock : public Clock {
public:
    std::unique_ptr<Alarm> alarm(int ms, std::function<void()> fire) override {
        return std::make_unique<ManualAlarm>(*this, ms, std::move(fire));
    }

    void advance(qint64 ms) {
        const qint64 until = now + ms;
        // Searches afresh each time, because a callback may start or stop alarms. With a 10 ms
        // alarm that restarts itself, advance(25) fires at 10 and 20 and ends at 25.
        while (ManualAlarm* next = earliestDue(until)) {
            now = next->due;
            // Cleared before the callback, so that a restart made inside it is kept.
            next->active = false;
            next->fire();
        }
        now = until;
    }

    qint64 now = 0;

private:
    struct ManualAlarm : Alarm {
        ManualAlarm(ManualClock& clock, int ms, std::function<void()> fire) : clock(clock), ms(ms), fire(std::move(fire)) {
            clock.alarms.append(this);
        }
        ~ManualAlarm() override { clock.alarms.removeOne(this); }
        void start() override {
            active = true;
            due = clock.now + ms;
        }
        void stop() override { active = false; }
        bool isActive() const override { return active; }

        ManualClock& clock;
        const int ms;
        std::function<void()> fire;
        bool active = false;
        qint64 due = 0;
    };

    ManualAlarm* earliestDue(qint64 until) const {
        ManualAlarm* first = nullptr;
        // On equal due times the strict comparison keeps the alarm that was created first.
        for (ManualAlarm* a : alarms)
            if (a->active && a->due <= until && (!first || a->due < first->due)) first = a;
        return first;
    }

    QList<ManualAlarm*> alarms;
};
