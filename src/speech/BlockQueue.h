#pragma once
#include <QtGlobal>
#include <atomic>
#include <vector>

// An unbounded queue of 16-bit audio blocks from one producer thread to one consumer thread. Neither
// side ever waits for the other: pushing links a new node, popping unlinks one.
class BlockQueue {
public:
    BlockQueue() : head_(new Node), tail_(head_) {}
    ~BlockQueue() {
        while (Node* n = head_) {
            head_ = n->next.load();
            delete n;
        }
    }
    BlockQueue(const BlockQueue&) = delete;
    BlockQueue& operator=(const BlockQueue&) = delete;

    // Producer only.
    void push(const qint16* samples, qsizetype count) {
        Node* n = new Node;
        n->samples.assign(samples, samples + count);
        tail_->next.store(n, std::memory_order_release);
        tail_ = n;
    }
    // Consumer only. False when the queue is empty.
    bool pop(std::vector<qint16>& out) {
        Node* next = head_->next.load(std::memory_order_acquire);
        if (!next) return false;
        out.swap(next->samples);
        delete head_;
        head_ = next;
        return true;
    }

private:
    struct Node {
        std::vector<qint16> samples;
        std::atomic<Node*> next{nullptr};
    };
    Node* head_;  // consumer's: a spent node whose successor is the next block
    Node* tail_;  // producer's
};
