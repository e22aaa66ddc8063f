#!/usr/bin/env bash
# Learning from the user's edits in a Firefox ESR chat page whose box is a contenteditable block
# (lib/edit_learning.sh).
source "$(dirname "$0")/lib/capture_scene.sh"
source "$(dirname "$0")/lib/app_window.sh"
source "$(dirname "$0")/lib/edit_learning.sh"
command -v firefox-esr >/dev/null || fail "firefox-esr is not installed (scripts/install-deps.sh)"
target_open() {
    mkdir -p "$E2E_TMP/firefox"
    browser_open firefox firefox-esr "file://$PAGES/chat.html?box=editable" \
        firefox-esr --no-remote --profile "$E2E_TMP/firefox" --new-instance --width 1200 --height 800
}
target_text() { page_text; }
target_send() { page_send; }
BOX_IMAGES=1
learning_run
