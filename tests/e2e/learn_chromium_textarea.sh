#!/usr/bin/env bash
# Learning from the user's edits in a Chromium chat page whose box is a textarea (lib/edit_learning.sh).
source "$(dirname "$0")/lib/capture_scene.sh"
source "$(dirname "$0")/lib/app_window.sh"
source "$(dirname "$0")/lib/edit_learning.sh"
source "$(dirname "$0")/lib/chromium.sh"
target_open() { chromium_open "file://$PAGES/chat.html?box=textarea"; }
target_text() { page_text; }
target_send() { page_send; }
learning_run
