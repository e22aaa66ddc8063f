#pragma once
#include <QString>

// Starting the application when the user logs in: the desktop's registration of our entry.
class LoginItemService {
public:
    enum class Status {
        notRegistered,
        enabled,
        requiresApproval,  // registered, waiting for the user to allow it (not used by every desktop)
        notFound,          // registered, but the program it names is gone
    };

    virtual ~LoginItemService() = default;

    // The executable the entry names, set before the service is first used; by default the running one.
    // An updatable install names its stable launcher, not a release that a later update removes.
    static void setProgram(const QString& path);

    virtual Status status() const = 0;
    // Registers (on) or unregisters (off); false when the desktop's registration could not be changed.
    virtual bool change(bool on) = 0;
    // Shows the user where login items are managed; false when nothing could be opened.
    virtual bool openSettings() = 0;
};
