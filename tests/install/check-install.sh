#!/usr/bin/env bash
# An installed copy, end to end: `cmake --install` into a temporary root, the installed
# quorvane-cli run from a read-only bin folder under a temporary HOME (it seeds and uses the
# user's data folder and leaves a dBase.xml the user has alone), the installed window started
# offscreen showing its welcome page, the desktop entry and metainfo validated, and the Debian
# package built with the same files.
# usage: check-install.sh BUILD-FOLDER
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
cleanup() { chmod -R u+w "$work" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "check-install: $*" >&2; exit 1; }

root="$work/root"
DESTDIR="$root" cmake --install "$build" --prefix /usr > "$work/install.log"

expected=(
  usr/bin/quorvane
  usr/bin/quorvane-cli
  usr/share/quorvane/dBase.xml
  usr/share/quorvane/welcome.html
  usr/share/applications/org.quorvane.Quorvane.desktop
  usr/share/metainfo/org.quorvane.Quorvane.metainfo.xml
  usr/share/man/man1/quorvane-cli.1
  usr/share/icons/hicolor/scalable/apps/org.quorvane.Quorvane.svg
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/org.quorvane.Quorvane.png")
done
for f in "${expected[@]}"; do
  [[ -f "$root/$f" ]] || fail "not installed: $f"
done

desktop-file-validate "$root/usr/share/applications/org.quorvane.Quorvane.desktop" ||
  fail "desktop entry refused"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.quorvane.Quorvane.metainfo.xml" \
  > "$work/appstream.log" || { cat "$work/appstream.log" >&2; fail "metainfo refused"; }
man --warnings -l "$root/usr/share/man/man1/quorvane-cli.1" > /dev/null 2> "$work/man.log" ||
  true
[[ ! -s "$work/man.log" ]] || { cat "$work/man.log" >&2; fail "manual page warnings"; }

# The installed tool from a folder it may not write into, with a HOME of its own.
chmod a-w "$root/usr/bin"
home="$work/home"
mkdir -p "$home"
cli=("env" "HOME=$home" "XDG_DATA_HOME=" "$root/usr/bin/quorvane-cli")
data="$home/.local/share/Quorvane"
"${cli[@]}" --version | grep -q '^quorvane-cli [0-9]' || fail "--version"
first=$("${cli[@]}" paths)
grep -qx "program folder: $data/" <<< "$first" || fail "program folder: $first"
grep -qx "seeded: dBase.xml" <<< "$first" || fail "dBase.xml not seeded: $first"
cmp -s "$data/dBase.xml" "$root/usr/share/quorvane/dBase.xml" || fail "seeded dBase.xml differs"
[[ -f "$data/welcome.html" && -d "$data/PROJECTS" ]] || fail "data folder incomplete"
[[ ! -e "$root/usr/bin/dBase.xml" ]] || fail "wrote beside the executable"
echo "the user's own database" > "$data/dBase.xml"
second=$("${cli[@]}" paths)
grep -q "seeded: dBase.xml" <<< "$second" && fail "seeded over the user's dBase.xml"
[[ "$(cat "$data/dBase.xml")" == "the user's own database" ]] || fail "the user's dBase.xml changed"
"${cli[@]}" help paths | grep -q "exit codes" || fail "help COMMAND"

# The installed window, offscreen, in a fresh HOME: it seeds that folder and shows the page.
home2="$work/home2"
mkdir -p "$home2"
shown=$(env HOME="$home2" XDG_DATA_HOME= QT_QPA_PLATFORM=offscreen \
  timeout 120 "$root/usr/bin/quorvane" --self-test 2> "$work/window.log") ||
  { cat "$work/window.log" >&2; fail "the installed window did not start"; }
grep -q "^welcome page loaded: file://$home2/.local/share/Quorvane/welcome.html" <<< "$shown" ||
  fail "welcome page: $shown"
env QT_QPA_PLATFORM=offscreen "$root/usr/bin/quorvane" --help | grep -q -- "--version" ||
  fail "quorvane --help"

# The Debian package holds the same files.
(cd "$build" && cpack -G DEB -B "$work/package" > "$work/cpack.log") ||
  { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$work"/package/*.deb)
contents=$(dpkg-deb --contents "$deb")
for f in "${expected[@]}"; do
  grep -q " \./$f\$" <<< "$contents" || fail "package lacks $f"
done
dpkg-deb --field "$deb" Depends | grep -q "libqt6webenginecore6" ||
  fail "package dependencies: $(dpkg-deb --field "$deb" Depends)"
echo "check-install: installed copy, window, desktop entry, metainfo and package are fine"
