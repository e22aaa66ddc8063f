#include "shots/PrivacyScanCancellation.h"

void PrivacyScanCancellation::cancel() {
    std::shared_ptr<TextRecognizer::ReadStop> running;
    {
        QMutexLocker hold(&lock_);
        cancelled_ = true;
        running = request_;
    }
    if (running) running->stop();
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
