#!/usr/bin/env bash
# The capture overlay on a real X server with a window manager: the frozen frame, marks made with
# xdotool while the focus stays put, the HUD's hit regions, and the --hud-hit-check mode.
# Its own session bus: without one, the first window waits on the accessibility bus lookup.
if [ "${VORN_E2E_DBUS:-}" != 1 ]; then
    exec dbus-run-session -- env VORN_E2E_DBUS=1 bash "$0" "$@"
fi
source "$(dirname "$0")/lib/desktop.sh"
desktop_start
live_tests test_capture 'PointOverlayLive.*' 2 VORNTIDE_LIVE_X11=1 QT_QPA_PLATFORM=xcb
out=$(timeout 60 "$BIN/vorntide" --hud-hit-check) || fail "--hud-hit-check exited $?: $out"
[ "$out" = "PASS: 工具栏 24 个命中检查通过；禁用/可用、无气泡/有气泡、左右边缘均不打点" ] || fail "unexpected line: $out"
echo "$out"
