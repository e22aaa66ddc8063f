#include "base/Clock.h"

#include <QTimer>

namespace {
class QtAlarm : public Alarm {
public:
    QtAlarm(int ms, std::function<void()> fire) {
        timer.setSingleShot(true);
        timer.setInterval(ms);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, [fire = std::move(fire)] { fire(); });
    }
    void start() override { timer.start(); }
    void stop() override { timer.stop(); }
    bool isActive() const override { return timer.isActive(); }

private:
    QTimer timer;
};

class QtClock : public Clock {
public:
    std::unique_ptr<Alarm> alarm(int ms, std::function<void()> fire) override {
        return std::make_unique<QtAlarm>(ms, std::move(fire));
    }
};
}  // namespace

Clock& Clock::live() {
    static QtClock clock;
    return clock;
}
