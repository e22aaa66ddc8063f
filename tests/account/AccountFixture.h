#pragma once
// Every account test in this executable shares one isolated account folder and one fake service,
// because the account folder and the service address are fixed once per process.
#include "FakeService.h"

#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

struct AccountWorld {
    QTemporaryDir root;
    FakeService* service = nullptr;
    QString folder() const { return root.path() + "/account"; }
    static AccountWorld& get();
};

// Cleans the account folder, the in-memory denial and the service script before each test.
class AccountTest_ : public ::testing::Test {
protected:
    void SetUp() override;
    FakeService& service() { return *AccountWorld::get().service; }
    QString folder() { return AccountWorld::get().folder(); }
};

// Runs the task to its end on this thread's event loop, rethrowing what it threw.
template <typename T>
T run(QCoro::Task<T> task) {
    QEventLoop loop;
    std::optional<T> result;
    std::exception_ptr error;
    bool done = false;
    [](QCoro::Task<T> t, std::optional<T>& result, std::exception_ptr& error, bool& done, QEventLoop& loop) -> QCoro::Task<> {
        try {
            result.emplace(co_await std::move(t));
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    }(std::move(task), result, error, done, loop);
    if (!done) loop.exec();
    if (error) std::rethrow_exception(error);
    return std::move(*result);
}
inline void run(QCoro::Task<> task) {
    run([](QCoro::Task<> t) -> QCoro::Task<bool> {
        co_await std::move(t);
        co_return true;
    }(std::move(task)));
}

// Lets queued main-thread work (the denial notice, coroutine resumptions) happen.
void settle(int ms = 20);
