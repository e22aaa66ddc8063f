# Sourced by scenarios after desktop.sh: Debian's Chromium as a user runs it (a real X window with
# its own fresh profile), with only the switches a scripted run needs.
#   chromium_open URL   opens the chat page (lib/edit_learning.sh's browser_open)
command -v chromium >/dev/null || fail "chromium is not installed (scripts/install-deps.sh)"
chromium_open() {
    browser_open chromium Chromium "$1" chromium --no-sandbox --disable-gpu --disable-background-networking \
        --disable-component-update --disable-sync --no-first-run --no-default-browser-check --password-store=basic \
        --user-data-dir="$E2E_TMP/chromium" --window-position=0,0 --window-size=1200,800
}
