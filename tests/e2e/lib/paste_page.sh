# Sourced after desktop.sh: Debian's Chromium, freshly started with a profile of its own, showing a
# page whose editable box takes pasted image files the way chat pages do and stamps in its title, on
# the wall clock, when an image's bytes were in its hands ("i:MS:EVENT_MS:BYTES") and when a text's
# paste event came ("t:MS:LENGTH").
#   paste_page_open WIDTH HEIGHT   opens it at the top left and clicks into the box; sets PAGE_WIN,
#                                  PAGE_PID and the window's X, Y
#   page_stamps KIND               how many stamps of KIND (i or t) the title holds
#   page_stamp KIND N              the Nth of them
#   release_key KEYSYM             lets the key go through XTest and prints the wall-clock ms at which
#                                  the X server had taken the release
PASTE_PAGE_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../../benchmarks/browser_paste" && pwd)"
command -v chromium >/dev/null || fail "chromium is not installed (scripts/install-deps.sh)"

paste_page_open() {
    chromium --no-sandbox --disable-gpu --disable-background-networking --disable-component-update \
        --disable-sync --no-first-run --no-default-browser-check --password-store=basic \
        --user-data-dir="$E2E_TMP/chromium" --window-position=0,0 --window-size="$1,$2" \
        "file://$PASTE_PAGE_DIR/page.html" >"$E2E_TMP/chromium.log" 2>&1 &
    PAGE_PID=$!
    E2E_PIDS+=($PAGE_PID)
    wait_for "xdotool search --onlyvisible --name '^ready'" 60 || fail "the page did not open: $(tail -5 "$E2E_TMP/chromium.log")"
    PAGE_WIN=$(xdotool search --onlyvisible --name '^ready' | tail -1)
    focus_window "$PAGE_WIN" "the browser"
    eval "$(xdotool getwindowgeometry --shell "$PAGE_WIN")"
    # Into the editable box, below the words the mark is drawn around.
    xdotool mousemove $((X + 300)) $((Y + 400)) click 1
}
page_title() { xdotool getwindowname "$PAGE_WIN" 2>/dev/null || true; }
page_stamps() { page_title | tr ' ' '\n' | grep -c "^$1:" || true; }
page_stamp() { page_title | tr ' ' '\n' | grep "^$1:" | sed -n "${2}p"; }
release_key() { python3 "$PASTE_PAGE_DIR/release.py" "$1"; }
