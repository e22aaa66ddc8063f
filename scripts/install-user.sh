#!/usr/bin/env bash
# Installs a build for this user as a tree the application can update by itself:
#   DIR/lib/vorntide/releases/<version>/{bin,share}
#   DIR/lib/vorntide/current -> releases/<version>
#   DIR/bin/vorntide -> ../lib/vorntide/current/bin/vorntide
# and registers DIR/bin/vorntide as the handler of "dovrin:" links. Older releases stay until an update
# prunes them.
#   install-user.sh [--prefix DIR] [--build BUILD]     (defaults: ~/.local, ./build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
prefix="$HOME/.local"
build="$root/build"
while [ $# -gt 0 ]; do
    case "$1" in
    --prefix) prefix=${2:?--prefix needs a folder}; shift 2 ;;
    --build) build=${2:?--build needs a folder}; shift 2 ;;
    *) echo "usage: install-user.sh [--prefix DIR] [--build BUILD]" >&2; exit 2 ;;
    esac
done
[ -x "$build/bin/vorntide" ] || { echo "no vorntide in $build/bin" >&2; exit 1; }
info="$build/share/vorntide/Info.json"
[ -f "$info" ] || { echo "no $info: build the program first" >&2; exit 1; }
version=$(grep -o '"version": *"[^"]*"' "$info" | head -1 | sed 's/.*"\([^"]*\)"$/\1/')
[[ "$version" =~ ^[0-9]+(\.[0-9]+){0,3}$ ]] || { echo "unusable version in $info" >&2; exit 1; }

umask 022
mkdir -p "$prefix/bin" "$prefix/lib/vorntide/releases"
prefix=$(cd "$prefix" && pwd)
base="$prefix/lib/vorntide"
# The updater only touches a tree that no one else can write.
chmod go-w "$prefix/bin" "$prefix/lib/vorntide" "$base/releases"

stage=$(mktemp -d "$base/.staging-XXXXXX")
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/bin" "$stage/share"
# The program, the recognition module it loads on first use and the model trial it runs, side by side.
for f in vorntide libvorntide-recognition.so vorntide-model-probe; do
    cp "$build/bin/$f" "$stage/bin/$f"
done
cp -R "$build/share/vorntide" "$stage/share/vorntide"
chmod -R go-w "$stage"
chmod 755 "$stage"

release="$base/releases/$version"
if [ "$(readlink "$base/current" 2>/dev/null || true)" = "releases/$version" ]; then
    # Reinstalling the running release: swap it through a second name, then drop the old copy.
    mv "$release" "$base/.old-$version-$$"
    mv "$stage" "$release"
    rm -rf "$base/.old-$version-$$"
else
    rm -rf "$release"
    mv "$stage" "$release"
fi
ln -sfn "releases/$version" "$base/.current-$$"
mv -T "$base/.current-$$" "$base/current"
ln -sfn ../lib/vorntide/current/bin/vorntide "$prefix/bin/.vorntide-$$"
mv -T "$prefix/bin/.vorntide-$$" "$prefix/bin/vorntide"

"$root/scripts/install-url-handler.sh" "$prefix/bin/vorntide" || echo "the dovrin: link handler was not registered" >&2
echo "installed Vorn Tide $version: $prefix/bin/vorntide -> $release"
