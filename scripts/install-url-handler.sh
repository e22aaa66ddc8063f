#!/usr/bin/env bash
# Registers the built vorntide as the handler of "dovrin:" links, so the browser's sign-in callback
# starts it; a second launch hands the link to the running instance. Per user, idempotent.
#   install-url-handler.sh [path/to/vorntide]
set -euo pipefail
cd "$(dirname "$0")/.."
# Not resolved through links: an updatable install names its stable launcher, not one release.
exe=$(realpath -s "${1:-${VORNTIDE_BUILD_DIR:-build}/bin/vorntide}")
[ -x "$exe" ] || { echo "no executable at $exe" >&2; exit 1; }
apps="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
mkdir -p "$apps"
entry="$apps/vorntide-url.desktop"
tmp=$(mktemp "$apps/.vorntide-url.XXXXXX")
# A plain path goes in as it is (some launchers do not undo quoting); any other path is quoted and
# escaped as the desktop entry rules say.
if [[ "$exe" =~ ^[A-Za-z0-9_./+-]+$ ]]; then
    command=$exe
else
    command="\"$(printf '%s' "$exe" | sed -e 's/[\\"`$]/\\\\&/g' -e 's/%/%%/g')\""
fi
cat >"$tmp" <<DESKTOP
[Desktop Entry]
Type=Application
Name=Vorn Tide
Comment=Finishes the Vorn Tide sign-in
Exec=$command %u
NoDisplay=true
Terminal=false
MimeType=x-scheme-handler/dovrin;
DESKTOP
chmod 644 "$tmp"
mv -f "$tmp" "$entry"
if command -v xdg-mime >/dev/null; then
    xdg-mime default vorntide-url.desktop x-scheme-handler/dovrin
else
    echo "xdg-mime is missing (package xdg-utils): dovrin: links will not reach Vorn Tide" >&2
fi
command -v update-desktop-database >/dev/null && update-desktop-database -q "$apps" 2>/dev/null || true
