#!/usr/bin/env bash
# Learning from the user's edits in a GTK editor, mousepad (lib/edit_learning.sh).
source "$(dirname "$0")/lib/capture_scene.sh"
source "$(dirname "$0")/lib/app_window.sh"
source "$(dirname "$0")/lib/edit_learning.sh"
target_open() { editor_start mousepad mousepad mousepad --disable-server; }
target_text() { editor_text; }
target_send() { editor_clear; }
learning_run
