#!/usr/bin/env bash
# Learning from the user's edits in a Qt editor, FeatherPad (lib/edit_learning.sh). It finds the
# desktop's accessibility switched on by the app, as a user's would: the scenarios' own switch for Qt
# programs is left out of its environment.
source "$(dirname "$0")/lib/capture_scene.sh"
source "$(dirname "$0")/lib/app_window.sh"
source "$(dirname "$0")/lib/edit_learning.sh"
target_open() { editor_start featherpad featherpad env -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON featherpad --standalone; }
target_text() { editor_text; }
target_send() { editor_clear; }
learning_run
