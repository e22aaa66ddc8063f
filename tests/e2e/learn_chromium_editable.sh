#!/usr/bin/env bash
# Learning from the user's edits in a Chromium chat page whose box is a contenteditable block that
# takes the pasted figure in its text (lib/edit_learning.sh).
source "$(dirname "$0")/lib/capture_scene.sh"
source "$(dirname "$0")/lib/app_window.sh"
source "$(dirname "$0")/lib/edit_learning.sh"
source "$(dirname "$0")/lib/chromium.sh"
target_open() { chromium_open "file://$PAGES/chat.html?box=editable"; }
target_text() { page_text; }
target_send() { page_send; }
BOX_IMAGES=1
learning_run
