#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

#include <QStringList>

// One clipboard item: PNG bytes, text, or both together in the same item; or files, in order (then
// the first file's bytes are offered under its image type, read when a program asks).
struct PasteItem {
    std::optional<QByteArray> png;
    std::optional<QString> text;
    QStringList files;
    bool operator==(const PasteItem&) const = default;
};

// What the paste's target (any other program when no target is set) has asked of our latest item
// since it was written.
struct PasteAsked {
    qint64 formatsAtMs = -1;  // steady clock (Pasteboard::nowMs), when it first asked for the formats
    bool image = false;       // it fetched the image
    qint64 takenAtMs = -1;    // when it was given the image or the text
    qint64 lastAtMs = -1;     // when it last asked anything
};

// The system clipboard, written as exactly one item, with a change counter of our own: it goes up
// on every write, ours or another program's, so a remembered count tells whether anything else
// has been copied since. Main thread only.
class Pasteboard {
public:
    virtual ~Pasteboard() = default;

    // The general clipboard (platform/Platform.h).
    static Pasteboard& general();

    virtual qint64 changeCount() const = 0;
    // Clears the clipboard and writes the item; the process owns the data until someone else copies.
    virtual void write(const PasteItem& item) = 0;
    // Adds the text to our last item while the clipboard still holds it, without taking the clipboard
    // anew: a program whose request dates from before a new write would be refused, this one is not.
    // False when the clipboard has moved on.
    virtual bool amend(const QString& text) = 0;
    virtual PasteItem read() const = 0;
    // The primary selection, the one classic X terminals paste with Shift+Insert; leaves the
    // clipboard and its change counter alone.
    virtual void writeSelection(const QString& text) = 0;
    // Our own reads do not count.
    virtual PasteAsked asked() const = 0;
    // From the next write on, only the program that made this window counts in asked(): a clipboard
    // manager reads every new item too. None: every program counts.
    virtual void setTarget(std::optional<quint64> window) { (void)window; }

    static qint64 nowMs();
};
