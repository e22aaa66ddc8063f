#pragma once
#include "platform/Pasteboard.h"

// In-memory clipboard for tests and for checks that must not touch the system clipboard.
class MemoryPasteboard : public Pasteboard {
public:
    qint64 changeCount() const override { return count; }
    void write(const PasteItem& next) override {
        item = next;
        ++count;
    }
    PasteItem read() const override { return item; }
    void writeSelection(const QString& text) override { selection = text; }
    std::optional<QString> selection;

private:
    PasteItem item;
    qint64 count = 0;
};
