#!/usr/bin/env bash
# Installs every Debian 12 package the build, the application and the tests need.
# Idempotent: packages already present are left as they are.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ninja-build git
  qt6-base-dev qt6-base-dev-tools libqt6svg6-dev qt6-svg-dev
  qt6-websockets-dev qt6-httpserver-dev qt6-multimedia-dev qcoro-qt6-dev
  libgl-dev libxkbcommon-dev
  libtesseract-dev tesseract-ocr tesseract-ocr-eng tesseract-ocr-chi-sim tesseract-ocr-kor tesseract-ocr-rus tesseract-ocr-ell tesseract-ocr-jpn
  tesseract-ocr-ara tesseract-ocr-fas tesseract-ocr-heb tesseract-ocr-hin tesseract-ocr-ben tesseract-ocr-tam tesseract-ocr-tha
  tesseract-ocr-kat tesseract-ocr-hye
  libpocketsphinx-dev libsphinxbase-dev pocketsphinx-en-us
  libsndfile1-dev libsamplerate0-dev libpulse-dev libssl-dev libarchive-dev libdeflate-dev
  libx11-dev libxcb1-dev libxi-dev libxtst-dev libxrandr-dev libxcomposite-dev libxext-dev libxdamage-dev libatspi2.0-dev
  fonts-noto-cjk fonts-noto-color-emoji libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xserver-xephyr x11-xserver-utils xauth xdotool x11-utils openbox trayer espeak-ng sox imagemagick pulseaudio pulseaudio-utils xterm featherpad lxterminal rxvt-unicode flite
  at-spi2-core dbus-x11 qt6-qpa-plugins libqt6multimedia6 gstreamer1.0-plugins-base
  qml6-module-qtmultimedia xdg-utils curl openssl
  qt6-image-formats-plugins faketime xclip strace python3 file
  chromium copyq-plugins
  # The edit-learning scenarios also paste into Firefox, beside chromium, mousepad and featherpad.
  firefox-esr
  clang libclang-rt-14-dev llvm
  # Load beside the scenarios and benchmarks, the programs benchmarks/overlay_start_idle.sh times the
  # app against, and the clean Debian root of scripts/clean-root.sh.
  stress-ng copyq flameshot debootstrap
  # The masking corpora: a browser, an editor and a terminal editor with other monospace fonts.
  mousepad vim fonts-liberation2 fonts-noto-mono
  # The third held-out corpus: another terminal, editor and toolkit, and the URW fonts.
  stterm nano geany python3-tk fonts-urw-base35
  # The fifth: another terminal, text-mode dialog boxes and GTK windows drawn from Python.
  mlterm dialog python3-gi gir1.2-gtk-3.0
)

# The agent scenario's MCP client runs on Node.js. A Node.js that already brings its own npm is kept:
# Debian's npm package conflicts with such builds.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
