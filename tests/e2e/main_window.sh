#!/usr/bin/env bash
# The main window as a person meets it, at scale 2 in Chinese: a quiet start shows nothing, a second
# launch opens the window on the home page; the records tab lists a history fixture (with lines that
# are not JSON or not UTF-8 and images pointing out of the screenshot folder, never touched: the app
# traced by strace), searches it and copies from it; the settings, vocabulary and appearance
# switch work; closing and reopening keeps the page and the frame.
if [ "${VORN_E2E_DBUS:-}" != 1 ]; then
    exec dbus-run-session -- env VORN_E2E_DBUS=1 bash "$0" "$@"
fi
source "$(dirname "$0")/lib/desktop.sh"
E2E_SCREEN=2560x1700x24 desktop_start
SHOTS=${VORNTIDE_E2E_SHOTS:-$E2E_TMP/pictures}
mkdir -p "$SHOTS"
shot() { import -window root "$SHOTS/main-$1.png"; }

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 DUZIVO_LANG=zh-Hans QT_SCALE_FACTOR=2
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_STATE_HOME="$HOME/.local/state"
export DADIDU_DADUZED_ODO="$E2E_TMP/account" DUZIVO_SHOTS_DIR="$E2E_TMP/shots"
ACCOUNT=$DADIDU_DADUZED_ODO HISTORY_DIR=$DADIDU_DADUZED_ODO/history SUPPORT=$XDG_DATA_HOME/Dovrin
PREFS=$XDG_CONFIG_HOME/Dovrin/prefs.json
mkdir -p "$ACCOUNT" "$HISTORY_DIR" "$SUPPORT" "$DUZIVO_SHOTS_DIR" "$E2E_TMP/outside" "$(dirname "$PREFS")"
chmod 700 "$ACCOUNT" "$HISTORY_DIR" "$SUPPORT"
(umask 077; printf 'vt_main_user' >"$ACCOUNT/license_token")  # signed in
echo '{"flowDone": true, "onboarded": true}' >"$PREFS"

# The history: today and yesterday, a line that is not JSON, one that is not UTF-8, and images out of
# the folder by a parent path, an absolute path and a link. Only figure 1's image is real.
SECRET="$E2E_TMP/outside/secret.png"
python3 - "$HISTORY_DIR/history.jsonl" "$DUZIVO_SHOTS_DIR" "$SECRET" <<'PY'
import datetime, json, os, sys, zlib, struct
history, shots, secret = sys.argv[1:]
def png(path, w, h, rgb):
    raw = b''.join(b'\0' + bytes(rgb) * w for _ in range(h))
    chunk = lambda t, d: struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d))
    open(path, 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
                           + chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))
stamp = lambda t: t.strftime('%Y-%m-%d %H.%M.%S')
today = datetime.datetime.combine(datetime.date.today(), datetime.time(10, 0, 5))
yesterday = today - datetime.timedelta(days=1)
png(secret, 320, 200, (70, 120, 220))
figure = '圈来讲 %s.png' % stamp(today - datetime.timedelta(seconds=3))
png(os.path.join(shots, figure), 640, 400, (240, 240, 236))
os.symlink(secret, os.path.join(shots, 'link.png'))
def line(at, **o):
    o['time'] = stamp(at)
    return (json.dumps(o, ensure_ascii=False, sort_keys=True) + '\n').encode()
later = lambda s: today + datetime.timedelta(seconds=s)
text = line(yesterday, pasted='改成红色', raw='改成红色', figure=3, image=secret)
text += line(yesterday + datetime.timedelta(seconds=60), pasted='删掉这行', raw='删掉这行', figure=4, image='link.png')
text += b'not json at all\n'
text += line(today, pasted='图1\n把按钮改成蓝色', raw='把按钮改成蓝色', figure=1, image=figure, text_s=1.2,
             place={'app': 'Firefox'}, marks=[{'n': 1}])
text += b'{"time":"' + stamp(later(30)).encode() + b'","raw":"\xff\xfe"}\n'
text += line(later(60), pasted='Say HELLO to the team', raw='say hello', text_s=2.0, place={'app': 'XTerm'})
text += line(later(120), pasted='图2\n标题太小', raw='标题太小', figure=2, image='../outside/secret.png', text_s=3.4)
open(history, 'wb').write(text)
PY
chmod 600 "$HISTORY_DIR/history.jsonl"
# Learned fixes: one pair seen twice, one seen once.
cat >"$SUPPORT/corrections.json" <<'JSON'
[{"count":2,"last":787000000,"removed":false,"right":"Claude","wrong":"cloud"},
 {"count":1,"last":787000100,"removed":false,"right":"the","wrong":"teh"}]
JSON

source "$(dirname "$0")/lib/app_window.sh"

# A quiet start shows no window.
"$BIN/vorntide" --quiet >"$E2E_TMP/app.out" 2>"$E2E_TMP/app.err" &
APP=$!
APP_PID=$APP
E2E_PIDS+=($APP)
# The first window is chosen as the start-up ends.
wait_for "[ \$(lines_with 启动完成 '$ACCOUNT/point.log') -gt 0 ] || ! kill -0 $APP" 30 || fail "the app did not start: $(cat "$E2E_TMP/app.err")"
[ -z "$(main_window)" ] || fail "vorntide --quiet showed a window"

# The second launch hands over and the main window opens on the home page.
timeout 20 "$BIN/vorntide" || fail "the second launch did not exit 0"
wait_for '[ -n "$(main_window)" ]' 10 || fail "no main window after the second launch"
eval "$(xdotool getwindowgeometry --shell "$(main_window)")"
[ "$WIDTH" = 2240 ] && [ "$HEIGHT" -ge 1200 ] || fail "main window is ${WIDTH}x$HEIGHT"
hour=$(date +%-H)
if ((hour >= 5 && hour <= 11)); then greeting=早上好; elif ((hour >= 12 && hour <= 17)); then greeting=下午好; else greeting=晚上好; fi
wait_shows_all 首页 记录 截图 词本 设置 "$greeting" "Vorn Tide · 边圈边说，把修改说清楚" 表达与沟通 截图与积累 \
    "累计成功使用 5 次" "说给 AI 28 字" "圈选问题 1 个" 最近
shot home

# From here on the app runs under strace, to prove what it never touches: a hand-over reloads the
# history, then the records page decodes its thumbnails.
TRACE="$E2E_TMP/trace"
strace -f -qq -p "$APP" -e trace=open,openat,openat2,unlink,unlinkat,rename,renameat,renameat2 -o "$TRACE" &
E2E_PIDS+=($!)
# Every thread of the app has its tracer.
traced() { ! grep -h '^TracerPid:' /proc/$APP/task/*/status | grep -q '[[:space:]]0$'; }
wait_for traced 10 || fail "strace did not attach to every thread"
timeout 20 "$BIN/vorntide" || fail "the hand-over under strace did not exit 0"

# Records: the statistics, two day sections, figure 1 with its app and latency, one thumbnail.
press 记录
wait_shows_all "5 条记录  ·  中位 2.0 秒  ·  28 字" "今天 · " "昨天 · " 图1 1.2s Firefox XTerm 把按钮改成蓝色
[ "$(UI count 图1 'push button')" = 1 ] || fail "expected exactly one thumbnail: $(names | grep -F 图)"
shot records

# Search: one row left, highlighted; the statistics stay; nothing found; back to all.
search() { UI type 搜索说过的话 "$1" || fail "cannot type into the search field"; }
clear_search() { press 清空; wait_shows 昨天 5; }
search HELLO
wait_for "! shows 把按钮改成蓝色" 5 || fail "the search left other rows"
shows "Say HELLO to the team" || fail "the matching row is gone"
shows "5 条记录  ·  中位 2.0 秒  ·  28 字" || fail "the statistics changed with the search"
shot search
clear_search
search zzz
wait_shows "没有找到“zzz”"
shot no-results
clear_search

# Copy: the record with a figure puts image and text on the clipboard, one without an image the text.
clipboard() { xclip -selection clipboard -o -t "$1" 2>/dev/null; }
search 蓝色
wait_for "! shows 标题太小" 5 || fail "the search for 蓝色 left other rows"
press 复制 "push button"
wait_for "clipboard TARGETS | grep -q image/png" 5 || fail "no image on the clipboard: $(clipboard TARGETS)"
[ "$(clipboard text/plain)" = "$(printf '图1\n把按钮改成蓝色')" ] || fail "clipboard text: $(clipboard text/plain)"
clear_search
search 标题
wait_for "! shows 把按钮改成蓝色" 5 || fail "the search for 标题 left other rows"
press 复制 "push button"
wait_for "clipboard text/plain | grep -q 标题太小" 5 || fail "the text was not copied: $(clipboard text/plain)"
clipboard TARGETS | grep -q image/png && fail "an image out of the folder reached the clipboard"
clear_search

# Under strace: nothing outside the screenshot folder was opened, moved or removed, not even via the link.
grep -F "$SECRET" "$TRACE" && fail "the app touched the file outside the screenshot folder"
grep -F "$DUZIVO_SHOTS_DIR/link.png" "$TRACE" | grep -v ENOENT && fail "the app opened the link out of the folder"

# Settings: no trigger key at all.
press 设置
press "按住 Fn 键"
press "按住左 Alt"
wait_shows "一个都不勾就是关掉圈来讲。"
[ "$(pref pointKeys)" = "" ] || fail "pointKeys stored as \"$(pref pointKeys)\""
shot settings-nokeys

# Clearing the records asks first, then moves the history folder to the trash.
press 清空记录…
wait_shows 清空全部圈来讲记录？
press "清空(挪进废纸篓)"
wait_for "[ ! -e '$HISTORY_DIR' ]" 5 || fail "the history folder is still there"
ls "$XDG_DATA_HOME"/Trash/files | grep -q history || fail "the history is not in the trash"
wait_shows "0 条记录 · "
# With no key and no record, the records page says capture is off and leads back to the settings.
press 记录
wait_shows "「圈来讲」现在关着，到设置里选一个触发键就能用。"
press 打开设置
wait_shows 界面语言

# Another interface language needs a restart.
windows() { xdotool search --onlyvisible --pid "$APP" 2>/dev/null | wc -l; }
shown=$(windows)
press 简体中文 'combo box'  # a list box is named by its current choice
wait_for "[ \$(windows) -gt $shown ]" 5 || fail "the language list did not open"
xdotool key Down Return
wait_shows 重启后生效
shows 立即重启 || fail "no restart button"
shot settings-language

# Vocabulary: seeded, a word typed and saved, the built-in note, the learned fixes.
press 词本 'check box'
wait_shows_all "0 个自己加的词" "另外自带 105 个常用词，比如 Cursor、Claude、Claude Code、ChatGPT、GPT，不用再加。"
UI type 词本 $'\nMyProject' || fail "cannot type into the vocabulary"
wait_shows "1 个自己加的词"
grep -qx MyProject "$SUPPORT/vocab.txt" || fail "vocab.txt does not hold the word"
wait_shows_all "cloud 改成 Claude，改过 2 次，已学会" "teh 改成 the，见过 1 次，再改 1 次就学会"
shot vocab
press 删掉
wait_for "! shows 'cloud 改成 Claude'" 5 || fail "the deleted fix is still listed"
# A file that is not UTF-8 is kept aside when the page loads it again; its readable lines stay.
press 首页
printf 'mine\n\xff\xfe\n' >"$SUPPORT/vocab.txt"
press 词本 'check box'
wait_shows "1 个自己加的词"
grep -qx mine "$SUPPORT/vocab.txt" || fail "the readable line of the bad file was lost"
[ "$(cat "$SUPPORT"/vocab.txt.bad-* | od -c | head -1)" = "$(printf 'mine\n\xff\xfe\n' | od -c | head -1)" ] \
    || fail "the bytes of the bad file were not kept aside"

# Two presses of the appearance switch: dark, then light.
press 切换到深色
wait_shows 切换到浅色
[ "$(pref appearance)" = dark ] || fail "appearance is $(pref appearance)"
shot dark
press 切换到浅色
wait_shows 切换到深色
[ "$(pref appearance)" = light ] || fail "appearance is $(pref appearance)"

# Closing hides; reopening keeps the page and the frame.
press 记录
before=$(xdotool getwindowgeometry "$(main_window)" | grep Geometry)
xdotool windowactivate --sync "$(main_window)" key ctrl+w
wait_for '[ -z "$(main_window)" ]' 5 || fail "ctrl+w did not close the window"
kill -0 "$APP" || fail "closing the window ended the app"
timeout 20 "$BIN/vorntide" || fail "the third launch did not exit 0"
wait_for '[ -n "$(main_window)" ]' 10 || fail "the window did not come back"
[ "$(xdotool getwindowgeometry "$(main_window)" | grep Geometry)" = "$before" ] || fail "the frame changed"
[ "$(UI state 记录 'check box')" = checked ] || fail "the records page was not kept"
echo "PASS main_window"
