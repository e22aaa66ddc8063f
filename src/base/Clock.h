#pragma once
#include <functional>
#include <memory>

// A single-shot timer of the GUI thread; starting it again starts the wait over.
class Alarm {
public:
    virtual ~Alarm() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

// Where waits come from: Qt's timers in the program, a clock moved by hand in a test, so that a test
// of a 220 ms wait takes no real time.
class Clock {
public:
    virtual ~Clock() = default;
    static Clock& live();
    // An alarm that calls `fire` `ms` after each start, unless stopped or destroyed first.
    virtual std::unique_ptr<Alarm> alarm(int ms, std::function<void()> fire) = 0;
};
