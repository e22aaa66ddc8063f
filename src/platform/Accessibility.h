#pragma once
#include <QString>
#include <optional>

// One element of another application's accessibility tree. Two values name the same element when
// they are equal, whatever object the query returned.
struct AxElement {
    QString bus;   // the application's connection on the accessibility bus
    QString path;  // the element's object path there
    qint32 pid = 0;
    bool operator==(const AxElement&) const = default;
};

// Read-only questions about the focused element of the desktop, answered by the accessibility bus.
// Every call may run on any thread: the backend does the bus work on a thread of its own and waits
// for it at most `waitLimitMs()`; anything not answered in time, or not known, is none.
class Accessibility {
public:
    enum class Attribute {
        role,         // the role's name, lower case ("text", "entry", "terminal", "document web")
        name,         // the accessible name
        description,
        help,         // tool-tip-like help text, where the toolkit has one
        domId,        // the "id" attribute of a web element
        value,        // the element's text
    };
    static constexpr int timeoutMs = 500;
    // What a question may cost the main thread: a bus or an application that hangs alive must not
    // freeze the windows.
    static constexpr int mainThreadMs = 20;

    // Questions asked on this thread while one lives end, all of them together, within `ms` of its
    // making (an enclosing one that ends sooner counts).
    class Deadline {
    public:
        explicit Deadline(int ms);
        ~Deadline();
        Deadline(const Deadline&) = delete;
        Deadline& operator=(const Deadline&) = delete;

    private:
        qint64 outer_;
    };
    // How long a question asked now on this thread may wait: `timeoutMs`, `mainThreadMs` on the main
    // thread, less what a Deadline leaves.
    static int waitLimitMs();

    virtual ~Accessibility() = default;

    static Accessibility& shared();  // platform/Platform.h

    // Whether the accessibility bus answers: the equivalent of being allowed to read other apps.
    virtual bool trusted() = 0;
    // The element that has the keyboard focus, when one has said so (our own process never counts).
    virtual std::optional<AxElement> focused() = 0;
    // The element that last said it has the focus inside the application with this process id;
    // focus events of other applications leave it alone.
    virtual std::optional<AxElement> focusedIn(qint32 pid) = 0;
    // Looks for the focused element inside the application with this process id, for when no focus
    // event has told (the application was focused before we started listening). It becomes the
    // focused element when found.
    virtual std::optional<AxElement> seekFocus(qint32 pid) = 0;
    virtual std::optional<QString> attribute(const AxElement& element, Attribute which) = 0;
    // What the backend's own thread read of an element when it took the focus or was found focused
    // (role, name, description, DOM id); never waits. None for anything it did not read then.
    virtual std::optional<QString> knownAttribute(const AxElement& element, Attribute which) = 0;
    // Whether the element says it takes typing (editable state); none when it cannot be read.
    virtual std::optional<bool> editable(const AxElement& element) = 0;
    // The address of the web document that contains the element: the first "document web" among it
    // and its ancestors, at most `levels` elements examined.
    virtual std::optional<QString> documentUrl(const AxElement& element, int levels) = 0;
};
