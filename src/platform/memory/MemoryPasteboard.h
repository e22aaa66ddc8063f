#pragma once
#include "platform/Pasteboard.h"

// In-memory clipboard for tests and for checks that must not touch the system clipboard.
class MemoryPasteboard : public Pasteboard {
public:
    qint64 changeCount() const override { return count; }
    void write(const PasteItem& next) override {
        item = next;
        ++count;
        askedNow = targetFetches ? PasteAsked{nowMs(), next.png.has_value(), nowMs(), nowMs()} : PasteAsked{};
    }
    PasteItem read() const override { return item; }
    bool amend(const QString& text) override {
        item.text = text;
        return true;
    }
    void writeSelection(const QString& text) override { selection = text; }
    PasteAsked asked() const override { return askedNow; }
    std::optional<QString> selection;
    // By default a target fetches what is written the moment it is written; tests of the hand-over
    // turn it off.
    bool targetFetches = true;
    PasteAsked askedNow;

private:
    PasteItem item;
    qint64 count = 0;
};
