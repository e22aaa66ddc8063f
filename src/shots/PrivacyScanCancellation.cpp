#include "shots/PrivacyScanCancellation.h"

void PrivacyScanCancellation::cancel() {
    std::shared_ptr<TextRecognizer::ReadStop> running;
    std::vector<std::function<void()>> listeners;
    {
        QMutexLocker hold(&lock_);
        cancelled_ = true;
        running = request_;
        listeners.swap(listeners_);
    }
    if (running) running->stop();
    for (const auto& then : listeners) then();
}

void PrivacyScanCancellation::onCancel(std::function<void()> then) {
    {
        QMutexLocker hold(&lock_);
        if (!cancelled_) return listeners_.push_back(std::move(then));
    }
    then();
}

bool PrivacyScanCancellation::isCancelled() const {
    QMutexLocker hold(&lock_);
    return cancelled_;
}

bool PrivacyScanCancellation::attach(std::shared_ptr<TextRecognizer::ReadStop> request) {
    QMutexLocker hold(&lock_);
    if (cancelled_) return false;
    request_ = std::move(request);
    return true;
}

void PrivacyScanCancellation::detach() {
    QMutexLocker hold(&lock_);
    request_.reset();
}
