#!/usr/bin/env bash
# The Debian package as a user and Debian's tools see it: built by
# scripts/package.sh, clean for lintian, its AppStream metadata and desktop
# entry valid, its programs stripped, and its program, unpacked anywhere,
# running the live hosts from the module in its own tree.
set -euo pipefail
cd "$(dirname "$0")/../.."
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}
# Runs a check; its output is shown when it fails, and a check that says
# anything at all fails too (the validators print nothing but trouble),
# apart from lines matching the pattern given, which are no finding.
quiet() {
  local what=$1 harmless=$2 output status=0
  shift 2
  output=$("$@" 2>&1) || status=$?
  output=$(grep -Ev "$harmless" <<<"$output" || true)
  if [ "$status" -ne 0 ] || [ -n "$output" ]; then fail "$what (status $status)"$'\n'"$output"; fi
}

package=$(bash scripts/package.sh | tail -n1)
echo "package: $package ($(stat -c %s "$package") bytes, $(dpkg-deb -f "$package" Installed-Size) KiB installed)"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$package" "$tree"

# lintian says when it runs as root, and the validators when all is well.
quiet lintian 'running with root privileges' lintian --fail-on error,warning "$package"
quiet "appstreamcli validate-tree" '^✔ ' appstreamcli validate-tree --no-net "$tree"
quiet "appstreamcli validate --pedantic" '^✔ ' \
  appstreamcli validate --no-net --pedantic "$tree"/usr/share/metainfo/*.metainfo.xml
quiet desktop-file-validate '^$' desktop-file-validate "$tree/usr/share/applications/cantoplex.desktop"

control() { dpkg-deb -f "$package" "$1"; }
[ "$(control Section)" = sound ] || fail "section is '$(control Section)', not sound"
depends=$(control Depends)
for needed in 'libsndfile1 (>= 1.1.0)' libsdl2-2.0-0 libpng16-16 libncursesw6 libsmf0 libx11-6; do
  [[ "$depends" == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done

multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
program="$tree/usr/bin/cantoplex"
module="$tree/usr/lib/$multiarch/cantoplex/cantoplex-live.so"
for binary in "$program" "$module"; do
  [[ "$(file -b "$binary")" == *", stripped"* ]] || fail "not stripped: $(file -b "$binary")"
done
for document in copyright changelog.gz; do
  [ -s "$tree/usr/share/doc/cantoplex/$document" ] || fail "no usr/share/doc/cantoplex/$document"
done
for licence in 'License: Expat' 'License: OFL-1.1'; do
  grep -qx "$licence" "$tree/usr/share/doc/cantoplex/copyright" || fail "copyright has no '$licence' text"
done
[ -s "$tree/usr/share/man/man6/cantoplex.6.gz" ] || fail "no compressed man page"

# The window host, asked for with no display, is the module's own answer:
# it shows the module was found and loaded, and the loader's report names
# the file it came from. Without /proc (a mount namespace of its own, for
# root) the program still finds it from the name it was started by.
live_run() {
  env -u DISPLAY -u WAYLAND_DISPLAY LD_DEBUG=files "$@" --window 2>&1 || true
}
check_module_found() {
  local what=$1 output
  shift
  output=$(live_run "$@")
  [[ "$output" == *"--window needs a display"* ]] || fail "$what: the module did not answer:"$'\n'"$output"
  [[ "$output" == *"file=$module "* ]] || fail "$what: not loaded from $module:"$'\n'"$output"
}
check_module_found "the unpacked program" "$program"
if [ "$(id -u)" -eq 0 ] && command -v unshare >/dev/null; then
  check_module_found "the unpacked program without /proc" \
    unshare --mount sh -c 'mount -t tmpfs none /proc && exec "$0" "$@"' "$program"
else
  echo "the run without /proc needs root; the fresh-system test covers it"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures failed" >&2
  exit 1
fi
echo "the package passes every check"
