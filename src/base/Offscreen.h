#pragma once

// Set by render and check modes so that services with real side effects (account requests,
// launch analytics, the updater) skip them. Never reset.
struct Offscreen {
    static inline bool active = false;
};
