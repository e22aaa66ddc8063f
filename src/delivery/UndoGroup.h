#pragma once
#include "platform/Accessibility.h"

struct PasteTarget;

#include <QDateTime>
#include <optional>

// The pastes that landed in one spot form a group, so that the user's one Ctrl+Z undoes all of
// them: the application undoes the latest, and the group presses Ctrl+Z for each earlier one.
// Main thread only.
namespace UndoGroup {
struct Group {
    qint64 count = 1;
    qint32 pid = 0;
    std::optional<AxElement> element;
    std::optional<quint64> window;
    QDateTime at;
    bool skip = false;  // our own web assistant's box, or a terminal: never an extra undo
    std::optional<QString> text;  // the box's text before the latest paste, when it could be read
};

std::optional<Group>& current();
void clear();
// One paste was just pressed; `fresh` starts a new group, otherwise it joins the one at this spot.
// A paste that left the box's text as it found it (an image in a plain-text box) made no undo step
// there, and stops counting when the next one joins.
void pasted(bool fresh);
// The same, for the target as read just before the paste.
void pasted(bool fresh, const PasteTarget& at);
// The user pressed Ctrl+Z (the application is about to undo once). True when the earlier pastes of
// the group get their Ctrl+Z presses, from 150 ms on, each once the user's modifiers are up.
bool undo();
bool sameSpot(const Group& group, const std::optional<AxElement>& element, const std::optional<quint64>& window);
// One synthetic Ctrl+Z.
void pressUndo();
}
