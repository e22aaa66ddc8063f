#pragma once
#include <atomic>
#include <utility>

// An unbounded queue from one producer thread to one consumer thread. Neither side ever waits for the
// other or takes a lock: pushing links a new node, popping unlinks one.
template <typename T>
class SpscQueue {
public:
    SpscQueue() : head_(new Node), tail_(head_) {}
    ~SpscQueue() {
        while (Node* n = head_) {
            head_ = n->next.load();
            delete n;
        }
    }
    SpscQueue(const SpscQueue&) = delete;
    SpscQueue& operator=(const SpscQueue&) = delete;

    // Producer only.
    void push(T value) {
        Node* n = new Node;
        n->value = std::move(value);
        tail_->next.store(n, std::memory_order_release);
        tail_ = n;
    }
    // Consumer only. False when the queue is empty.
    bool pop(T& out) {
        Node* next = head_->next.load(std::memory_order_acquire);
        if (!next) return false;
        out = std::move(next->value);
        delete head_;
        head_ = next;
        return true;
    }

private:
    struct Node {
        T value{};
        std::atomic<Node*> next{nullptr};
    };
    Node* head_;  // consumer's: a spent node whose successor is the next value
    Node* tail_;  // producer's
};
