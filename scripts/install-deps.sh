#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need,
# asking apt-get only for the ones that are missing, and the driver of the
# web page's browser tests from npm, pinned by its lock file.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git clang-format
  clang libclang-rt-dev
  libsdl2-dev libx11-dev libfreetype-dev libpng-dev libncurses-dev zlib1g-dev
  libsndfile1-dev libsmf-dev
  xfonts-terminus
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils x11-xkb-utils xkb-data tmux sox python3 procps
  libsox-fmt-mp3 opus-tools python3-mido
  lintian appstream desktop-file-utils debootstrap file
  emscripten chromium firefox-esr webkit2gtk-driver pulseaudio
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
# node and npm may come from elsewhere than Debian: a newer node brings its own npm.
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}" >&2
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq || true
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser tests' driver (it drives the Chromium and Firefox above and
# downloads no browser; WebKit is driven through its own WebKitWebDriver), installed again only when its lock file has changed.
web_tests="$(cd "$(dirname "$0")/../tests/web" && pwd)"
if ! cmp -s "$web_tests/package-lock.json" "$web_tests/node_modules/.installed-lock.json"; then
  echo "Installing the browser tests' driver (npm ci in tests/web)" >&2
  (cd "$web_tests" && npm ci --no-audit --no-fund --loglevel=error && cp package-lock.json node_modules/.installed-lock.json)
fi
