#!/usr/bin/env bash
# The first captures into a freshly started Chromium. Chromium builds the elements of its pages for
# the accessibility bus only once the app asks, which takes it a second or more; neither the key
# down nor the paste waits for that. Each capture is timed from outside: the overlay from the press
# (by the X server's events), the image from the moment the X server took the release to the moment
# the page had its bytes (the page stamps it, lib/paste_page.sh), and the app's GUI thread by how
# soon its windows answer _NET_WM_PING (lib/gui_probe.sh), apart from the moments the scenario asks
# the overlay through the accessibility bus whether it took the box.
source "$(dirname "$0")/lib/capture_scene.sh"
source "$(dirname "$0")/lib/gui_probe.sh"
source "$(dirname "$0")/lib/paste_page.sh"
# The image's goal is 250 ms after the release for the first capture and 150 ms later on
# (benchmarks/browser_paste.sh measures them on a quiet machine); beside other work the page takes
# the bytes later. A paste that waits for Chromium's pages comes a second or more late.
IMAGE_BOUND=${IMAGE_BOUND:-500}
capture_scene fresh-chromium normal
start_app
# The first captures after the start load what captures need (the text reader, its models): two
# overlays over the editor, closed with Escape, before Chromium starts.
echo "warm-up: $("$BIN/xprobe" key Alt_L 2 1500 | tr '\n' ' ')"
paste_page_open 1400 900
records() { if [ -f "$HISTORY" ]; then grep -c . "$HISTORY"; else echo 0; fi; }

for n in 1 2 3; do
    before=$(records)
    xdotool mousemove $((X + 30)) $((Y + 120))
    gui_probe_start "$APP_PID" "$EDITOR_PID"
    timed_key_down "capture $n"
    gui_probe_check "capture $n: key down"
    xdotool mousedown 1 mousemove_relative --sync 700 300 mouseup 1
    wait_for "overlay_marked $APP_PID" 10 || fail "capture $n: the overlay did not take the box"
    sleep 1  # speaking: the recorder plays the WAV in real time while the key is down
    gui_probe_start "$APP_PID" "$EDITOR_PID"
    read -r released _ < <(release_key Alt_L)
    wait_for "[ \$(page_stamps i) -ge $n ]" 10 || fail "capture $n: no image in the page: $(page_title); $(tail -3 "$LOG")"
    IFS=: read -r _ got _ bytes <<<"$(page_stamp i "$n")"
    echo "capture $n: image in the page $((got - released)) ms after the release ($bytes bytes); app: $(grep -o '松手到按键 [0-9]*ms' "$LOG" | tail -1)"
    wait_for "[ \$(page_stamps t) -ge $n ]" 20 || fail "capture $n: no text in the page: $(page_title); $(tail -3 "$LOG")"
    wait_for "[ \$(records) -gt $before ]" 20 || fail "capture $n: no history line"
    gui_probe_check "capture $n: release"
    [ "$n" = 1 ] && shot first-capture
    [ $((got - released)) -le "$IMAGE_BOUND" ] || fail "capture $n: the image was in the page $((got - released)) ms after the release (at most $IMAGE_BOUND)"
done
[ "$(page_stamps i)" = 3 ] && [ "$(page_stamps t)" = 3 ] || fail "not one image and one text per capture: $(page_title)"
kill -0 "$APP_PID" || fail "the app ended"
echo "PASS chromium_first_capture"
