#pragma once

// Asked before the application ends; may refuse, for example while an update waits for running work.
class QuitGuard {
public:
    virtual ~QuitGuard() = default;
    virtual bool mayQuit() = 0;
};
