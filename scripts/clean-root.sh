#!/usr/bin/env bash
# Proves the README's two commands on a clean Debian 12: a minimal root made with debootstrap from the
# archive this machine's apt uses, a fresh clone of this repository bound into it, and in it, through
# chroot: bash scripts/install-deps.sh, the build, bash scripts/run.sh (the app on a display of its
# own for 30 s), the unit tests and end-to-end scenarios. Then every
# package found missing: what a failed step named (a program not found, a header, a library, a
# package a scenario or the build asked for), and each program the scripts call that is still absent
# from the root, with the Debian package that holds it here. Run it as root before landing a change
# to dependencies or scenarios; it is no part of CI (tens of minutes).
#
#   bash scripts/clean-root.sh [--rev REV] [--tests REGEX | --all] [--jobs N] [--ccache DIR] [--at PATH] [--keep]
#     --rev REV      the commit to clone (default: this checkout's HEAD; commit what you want tried)
#     --tests REGEX  the scenarios to run (ctest -R; default: the overlay and capture scenarios)
#     --all          the README's test command itself (bash scripts/test.sh: every test) instead
#     --jobs N       build and test jobs (default 4)
#     --ccache DIR   compiles through ccache with that cache, installed after install-deps.sh has run
#                    (speed only: a missing header still fails the compile)
#     --at PATH      where the clone is seen in the root (default: this checkout's path; a cache entry
#                    is found only for a build folder of the same path)
#     --prebuilt DIR a build folder made at PATH/build outside the root, bound in as the clone's build
#                    folder instead of building: proves what the tests need to run, not the build
#                    (for a machine too busy to build twice; the unit tests write into DIR)
#     --keep         keeps the root and the clone (the logs are always kept)
# The base root is made once and kept as a tarball, and the packages the root downloads are kept
# beside it, in $VORNTIDE_CLEAN_ROOT_CACHE (default /var/cache/vorntide-clean-root; remove the
# tarball for a newer base). Logs and the report go to a folder the last line names.
# Read whole before it runs (the braces), so that a change to the file cannot reach a run under way.
{
set -euo pipefail
[ "$(id -u)" = 0 ] || { echo "clean-root.sh: run as root (debootstrap, mount, chroot)" >&2; exit 2; }
# Every mount made here is private to this run and goes when it ends, whatever happens.
if [ "${VORNTIDE_CLEAN_ROOT_NS:-}" != 1 ]; then
    exec env VORNTIDE_CLEAN_ROOT_NS=1 unshare --mount --propagation private bash "$0" "$@"
fi

HERE=$(cd "$(dirname "$0")/.." && pwd)
REV=HEAD TESTS='^e2e_(overlay_frames|capture)$' ALL= JOBS=4 CCACHE= KEEP= AT= PREBUILT=
while [ $# -gt 0 ]; do
    case $1 in
    --rev) REV=$2; shift 2 ;;
    --tests) TESTS=$2; shift 2 ;;
    --all) ALL=1; shift ;;
    --jobs) JOBS=$2; shift 2 ;;
    --ccache) CCACHE=$(cd "$2" && pwd); shift 2 ;;
    --at) AT=$2; shift 2 ;;
    --prebuilt) PREBUILT=$(cd "$2" && pwd); shift 2 ;;
    --keep) KEEP=1; shift ;;
    *) echo "clean-root.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
for program in debootstrap chroot git python3 unshare; do
    command -v "$program" >/dev/null || { echo "clean-root.sh: $program is missing (bash scripts/install-deps.sh)" >&2; exit 2; }
done
SHA=$(git -C "$HERE" rev-parse --verify "$REV^{commit}")
[ "$REV" != HEAD ] || git -C "$HERE" diff --quiet HEAD || echo "note: uncommitted changes are not in the clone"

CACHE=${VORNTIDE_CLEAN_ROOT_CACHE:-/var/cache/vorntide-clean-root}
ARCH=$(dpkg --print-architecture)
BASE="$CACHE/bookworm-minbase-$ARCH.tar.gz"
WORK=$(mktemp -d /var/tmp/vorntide-clean-root.XXXXXX)
ROOT="$WORK/root" OUT="$WORK/out"
mkdir -p "$CACHE/archives/partial" "$ROOT" "$OUT"
log() { echo "== $*" | tee -a "$OUT/report.txt"; }

# The Debian archive of this machine's apt: the first source of bookworm, in either format.
mirror() {
    local f
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] && awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i !~ /^\[/ && $i !~ /\]$/) { if ($(i + 1) == "bookworm") { print $i; exit } break } }' "$f"
    done
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] && awk 'BEGIN { RS = ""; FS = "\n" } {
            uri = ""; deb = 0; suite = 0
            for (i = 1; i <= NF; i++) {
                n = split($i, w, /[ \t]+/)
                if (w[1] == "URIs:") uri = w[2]
                for (k = 2; k <= n; k++) { if (w[1] == "Types:" && w[k] == "deb") deb = 1; if (w[1] == "Suites:" && w[k] == "bookworm") suite = 1 }
            }
            if (uri != "" && deb && suite) { print uri; exit } }' "$f"
    done
    return 0
}
MIRROR=$(mirror | head -1)
[ -n "$MIRROR" ] || { echo "clean-root.sh: no bookworm source in /etc/apt" >&2; exit 2; }

mounted=()
cleanup() {
    local pid i
    # Whatever still runs in the root was started here.
    for pid in /proc/[0-9]*; do
        [ "$pid/root" -ef "$ROOT" ] 2>/dev/null && kill -9 "${pid#/proc/}" 2>/dev/null || true
    done
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" 2>/dev/null || echo "could not unmount ${mounted[i]}" >&2
    done
    if [ -z "$KEEP" ]; then
        # Nothing is left mounted below the root (the namespace is this run's own): a plain removal.
        findmnt -rn -o TARGET | grep -q "^$ROOT" || rm -rf "$ROOT" "$WORK/clone"
    fi
}
trap cleanup EXIT
mnt() {  # mount arguments..., the mount point last
    mkdir -p "${!#}"
    mount "$@"
    mounted+=("${!#}")
}

log "clean root: Debian 12 (bookworm, minbase) from $MIRROR; clone of $SHA"
if [ ! -s "$BASE" ]; then
    log "making the base root (debootstrap --variant=minbase): once, kept in $BASE"
    debootstrap --variant=minbase --arch="$ARCH" bookworm "$ROOT" "$MIRROR" >"$OUT/debootstrap.log" 2>&1 \
        || { tail -20 "$OUT/debootstrap.log"; echo "debootstrap failed: $OUT/debootstrap.log" >&2; exit 1; }
    tar -C "$ROOT" -czf "$BASE.part" . && mv "$BASE.part" "$BASE"
else
    tar -C "$ROOT" -xzf "$BASE"
fi
# The sources of this machine's apt (those of the Debian archive) and its name server.
rm -f "$ROOT/etc/apt/sources.list"
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -s "$f" ] && grep -q 'debian' "$f" && cp "$f" "$ROOT/etc/apt/${f#/etc/apt/}"
done
cp -L /etc/resolv.conf "$ROOT/etc/resolv.conf"
# The certificate authorities this machine adds for its own network (a proxy that signs what passes
# it): no package brings them. ca-certificates takes them in as install-deps.sh installs it, and Node
# (npm ci of the agent scenarios) is pointed at the bundle, as here.
NODE_CA=
if compgen -G '/usr/local/share/ca-certificates/*.crt' >/dev/null; then
    mkdir -p "$ROOT/usr/local/share/ca-certificates"
    cp /usr/local/share/ca-certificates/*.crt "$ROOT/usr/local/share/ca-certificates/"
    NODE_CA=/etc/ssl/certs/ca-certificates.crt
fi

git clone -q --no-checkout "$HERE" "$WORK/clone"
git -C "$WORK/clone" -c advice.detachedHead=false checkout -q "$SHA"
# A build folder made elsewhere is up to date only with sources older than it.
[ -z "$PREBUILT" ] || find "$WORK/clone" -name .git -prune -o -exec touch -h -d 2000-01-01 {} +

mnt -t proc proc "$ROOT/proc"
mnt --bind -o ro /sys "$ROOT/sys"
mnt --bind /dev "$ROOT/dev"
mnt --bind /dev/pts "$ROOT/dev/pts"
mnt -t tmpfs -o mode=1777 shm "$ROOT/dev/shm"
mnt -t tmpfs -o mode=1777 tmp "$ROOT/tmp"
mnt -t tmpfs -o mode=755 run "$ROOT/run"
AT=${AT:-$HERE}
mnt --bind "$WORK/clone" "$ROOT$AT"
[ -z "$PREBUILT" ] || mnt --bind "$PREBUILT" "$ROOT$AT/build"
mnt --bind "$OUT" "$ROOT/clean-root-out"
mnt --bind "$CACHE/archives" "$ROOT/var/cache/apt/archives"
[ -z "$CCACHE" ] || mnt --bind "$CCACHE" "$ROOT/var/cache/ccache"

# The programs the scripts call: the first word of each command (also in the commands handed to
# wait_for), kept where this machine has it as a program.
python3 - "$WORK/clone" >"$OUT/programs.txt" <<'PY'
import glob, os, re, shutil, sys
root = sys.argv[1]
first = re.compile(r'(?:^|[|;&(`{!]|\$\(|\b(?:then|do|else|if|while|until|exec|xargs|command -v|timeout \S+)\s|wait_for\s+["\'])\s*([A-Za-z_][\w.+-]*)')
heredoc = re.compile(r'<<-?\s*[\'"]?(\w+)')
found, functions = {}, set()
for pattern in ('tests/e2e/*.sh', 'tests/e2e/lib/*.sh', 'benchmarks/*.sh', 'scripts/*.sh'):
    for path in glob.glob(os.path.join(root, pattern)):
        end = None
        for line in open(path, errors='replace'):
            line = line.strip()
            raw = line
            if end:  # the body of a here-document is another program's text
                end = None if line == end else end
                continue
            if line.startswith('#'):
                continue
            # Single-quoted text is data here (a Python line, a pattern), and a comment is prose.
            line = re.sub(r"'[^']*'", "''", re.sub(r'\s#\s.*$', '', line))
            functions.update(re.findall(r'^(?:function\s+)?([\w.-]+)\s*\(\)', line))
            for m in first.finditer(line):
                found.setdefault(m.group(1), set()).add(os.path.relpath(path, root))
            m = heredoc.search(raw)
            end = m.group(1) if m else None
# Words of Python run with -c "..." and of the patterns above, not programs.
prose = {'open', 'print', 'python'}
for word in sorted(set(found) - functions - prose):
    if shutil.which(word):
        print(word, ' '.join(sorted(found[word])))
PY

# The run inside the root: a clean environment, as a new user's shell has it.
cat >"$ROOT/clean-root-run.sh" <<'RUN'
set -uo pipefail
out=/clean-root-out
step() {  # name, command...: runs it into $out/<name>.log, notes its status
    local name=$1 start=$SECONDS
    shift
    echo "== $name: $*"
    "$@" >"$out/$name.log" 2>&1
    local status=$?
    echo "$name $status $((SECONDS - start))" >>"$out/steps.txt"
    echo "   status $status after $((SECONDS - start)) s"
    return $status
}
dpkg-query -W -f='${Package}\n' | sort >"$out/packages-before.txt"
cd "$CLEAN_ROOT_SRC"
step install-deps bash scripts/install-deps.sh
dpkg-query -W -f='${Package}\n' | sort >"$out/packages-after.txt"
echo "   $(comm -13 "$out/packages-before.txt" "$out/packages-after.txt" | wc -l) packages installed"
while read -r program users; do
    command -v "$program" >/dev/null || echo "$program $users"
done <"$out/programs.txt" >"$out/programs-absent.txt"
if [ -n "$CLEAN_ROOT_CCACHE" ]; then
    apt-get install -y -qq --no-install-recommends ccache >"$out/ccache-install.log" 2>&1
    export CCACHE_DIR=/var/cache/ccache CCACHE_BASEDIR=$(dirname "$CLEAN_ROOT_SRC") CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
fi
export VORNTIDE_JOBS=$CLEAN_ROOT_JOBS VORNTIDE_TEST_JOBS=$CLEAN_ROOT_JOBS
if [ -n "$CLEAN_ROOT_ALL" ]; then
    step test-command bash scripts/test.sh
    exit
fi
if [ -n "$CLEAN_ROOT_PREBUILT" ]; then
    echo "== build: not here (--prebuilt: the build folder was made outside the root)"
else
    step build bash scripts/build.sh || exit 1
fi
# The other README command on a display of its own: it counts as working when the app and its
# stand-in still run after 30 s (timeout's 124), as a person sees it start.
run_command() {
    local status display
    # A display number no other server has: the root shares this machine's abstract X sockets.
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>/tmp/display 2>/tmp/xvfb.log &
    for _ in $(seq 100); do [ -s /tmp/display ] && break; sleep 0.1; done
    display=$(head -1 /tmp/display)
    [ -n "$display" ] || { echo "Xvfb did not start"; return 1; }
    DISPLAY=:$display timeout 30 bash scripts/run.sh --quiet
    status=$?
    kill $! 2>/dev/null
    [ "$status" = 124 ]
}
step run-command run_command
cd build
step unit-tests ctest -LE e2e -j "$CLEAN_ROOT_JOBS" --timeout 600 --output-on-failure
step scenarios ctest -R "$CLEAN_ROOT_TESTS" --timeout 600 --output-on-failure
RUN
if [ -n "$ALL" ]; then
    log "inside the root: install-deps, then the whole test command (scripts/test.sh)"
else
    log "inside the root: install-deps, build, run.sh, unit tests, scenarios matching $TESTS"
fi
set +e
chroot "$ROOT" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    ${NODE_CA:+NODE_EXTRA_CA_CERTS=$NODE_CA} \
    CLEAN_ROOT_SRC="$AT" CLEAN_ROOT_TESTS="$TESTS" CLEAN_ROOT_ALL="$ALL" CLEAN_ROOT_JOBS="$JOBS" CLEAN_ROOT_CCACHE="$CCACHE" CLEAN_ROOT_PREBUILT="$PREBUILT" \
    bash /clean-root-run.sh 2>&1 | tee -a "$OUT/report.txt"
set -e

# What was missing: the package of each program, header or library a log names as absent, and of
# each program the scripts call that the root still lacks. This machine has them all installed.
package_of() {  # a program, or a path ending a file name
    local name=$1 hit
    case $name in
    */* | *.h | *.so*) hit=$(dpkg -S "*/$name" 2>/dev/null | grep -v '^diversion' | head -1) ;;
    *) hit=$(dpkg -S "*bin/$name" 2>/dev/null | grep -v '^diversion' | head -1) ;;
    esac
    echo "${hit%%:*}"
}
{
    for f in "$OUT"/*.log; do
        sed -nE -e "s/.*: ([A-Za-z0-9_.+-]+): command not found.*/program \1/p" \
            -e 's/.*fatal error: ([^:]+): No such file.*/header \1/p' \
            -e 's/.*error while loading shared libraries: ([^:]+):.*/library \1/p' \
            -e "s/.*No module named '([^']+)'.*/python \1/p" \
            -e 's/.*FAIL: ([A-Za-z0-9_.+-]+) (is|are) (missing|not installed|needed).*/program \1/p' "$f" |
            sed "s|\$| (${f##*/})|"
        # The build names the packages of a library it did not find (CMakeLists.txt), over wrapped lines.
        tr -s '\n ' '  ' <"$f" | grep -oE 'found: install [a-z0-9.+ -]+ \(bash scripts/install-deps.sh\)' |
            sed -E "s/found: install (.*) \(bash.*/\1/; s/[^ ]+/package & (${f##*\/})/g" | tr ' ' '\n' | paste -d' ' - - - || true
    done
    sed 's/^\([^ ]*\) \(.*\)/program \1 (called by \2)/' "$OUT/programs-absent.txt"
} | sort -u >"$OUT/absent.txt"
: >"$OUT/missing-packages.txt"
while read -r kind name rest; do
    case $kind in
    package) pkgs=$name ;;
    python) pkgs="python3-$name?" ;;
    *) pkgs=$(package_of "$name") ;;
    esac
    echo "${pkgs:-(no package here holds it)}: $kind $name $rest" >>"$OUT/missing-packages.txt"
done <"$OUT/absent.txt"

log "steps (name, status, seconds):"
sed 's/^/   /' "$OUT/steps.txt" | tee -a "$OUT/report.txt"
for name in unit-tests scenarios test-command; do
    [ -f "$OUT/$name.log" ] && grep -E '^[0-9]+% tests passed|\(Failed\)|\(Timeout\)|\*\*\*Failed|Not Run' "$OUT/$name.log" | sed "s/^/   $name: /" | tee -a "$OUT/report.txt"
done
if [ -s "$OUT/missing-packages.txt" ]; then
    log "missing packages (package: what needed it):"
    sed 's/^/   /' "$OUT/missing-packages.txt" | tee -a "$OUT/report.txt"
else
    log "missing packages: none"
fi
failed=$(awk '$2 != 0' "$OUT/steps.txt" | wc -l)
log "$([ "$failed" = 0 ] && [ ! -s "$OUT/missing-packages.txt" ] && echo PASS || echo FAIL): logs and report in $OUT"
[ "$failed" = 0 ] && [ ! -s "$OUT/missing-packages.txt" ]
exit
}
