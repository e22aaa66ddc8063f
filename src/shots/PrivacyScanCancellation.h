#pragma once
#include "platform/TextRecognizer.h"

#include <QMutex>

#include <functional>
#include <memory>
#include <vector>

// The cancel token of one masking scan: the main thread cancels, the scan thread watches. Cancelling
// also stops the read that is running for the scan at that moment.
class PrivacyScanCancellation {
public:
    void cancel();
    bool isCancelled() const;
    // Makes `request` the running read; false (and nothing kept) when already cancelled.
    bool attach(std::shared_ptr<TextRecognizer::ReadStop> request);
    void detach();
    // Runs `then` once, on the cancelling thread when cancelled, or at once when it already was.
    void onCancel(std::function<void()> then);

private:
    mutable QMutex lock_;
    bool cancelled_ = false;
    std::shared_ptr<TextRecognizer::ReadStop> request_;
    std::vector<std::function<void()>> listeners_;
};
