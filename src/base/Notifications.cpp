/*
 * Creates the shared object on first use and never deletes it.
 */
#include "base/Notifications.h"

Notifications& Notifications::shared() {
    static Notifications* instance = new Notifications;
    return *instance;
}
