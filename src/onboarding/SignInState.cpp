/*
 * Holds one shared sign-in state, storing new values before it signals, so listeners read the new
 * ones.
 */
#include "onboarding/SignInState.h"

SignInState& SignInState::shared() {
    static SignInState state;
    return state;
}

void SignInState::set(const Values& values) {
    if (values == values_) return;
    values_ = values;
    emit changed();
}
