#!/usr/bin/env bash
# The installed game: `cmake --install` into a staging prefix, run there headless as an
# unprivileged user, with the data folder read-only, a fresh HOME and another working folder
# (tests/install/run_check.sh); the desktop entry and the AppStream data checked by the
# freedesktop tools; the .deb by dpkg-deb and lintian.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/install-deps.sh ci
build=${BUILD_DIR:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
stage=$work/stage
data=$stage/usr/share/dravenmark

DESTDIR=$stage cmake --install "$build" --prefix /usr --strip >/dev/null
for f in usr/bin/dravenmark usr/bin/dravenmark-engine usr/share/dravenmark/SLI/ICON.GIF \
    usr/share/applications/org.dravenmark.Dravenmark.desktop \
    usr/share/metainfo/org.dravenmark.Dravenmark.metainfo.xml \
    usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/org.dravenmark.Dravenmark.png \
    usr/share/man/man6/dravenmark.6.gz usr/share/man/man6/dravenmark-engine.6.gz \
    usr/share/doc/dravenmark/{README.md,NOTICE,LICENSE}; do
    [ -e "$stage/$f" ] || { echo "not installed: /$f" >&2; exit 1; }
done
[ ! -e "$data/SAVE" ] && [ ! -e "$data/BIN" ] || { echo "the data folder ships writable folders" >&2; exit 1; }
desktop-file-validate "$stage"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$stage"/usr/share/metainfo/*.metainfo.xml

# The driver beside the installed program, so that it finds the data as the game does.
cp "$build/dravenmark-install-check" "$stage/usr/bin/"
chmod -R a-w "$stage"
user=()
[ "$(id -u)" -eq 0 ] && user=(env DM_CHECK_USER=nobody)
${user[@]+"${user[@]}"} bash tests/install/run_check.sh "$stage/usr/bin/dravenmark-install-check" \
    "$stage/usr/bin/dravenmark" "$data"
chmod -R u+w "$stage"

(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/dravenmark_*.deb)
# Read once: grep -q ending a pipe early would fail it under pipefail.
info=$(dpkg-deb --info "$deb")
grep -E '^ (Package|Version|Section|Depends):' <<<"$info"
grep -q 'Depends:.*fonts-liberation2.*xdg-utils.*libsdl2' <<<"$info" ||
    { echo "the package's dependencies are not worked out" >&2; exit 1; }
dpkg-deb --contents "$deb" | awk '{print $6}' >"$work/contents"
for f in ./usr/bin/dravenmark ./usr/bin/dravenmark-engine ./usr/share/dravenmark/SLI/ICON.GIF \
    ./usr/share/applications/org.dravenmark.Dravenmark.desktop \
    ./usr/share/metainfo/org.dravenmark.Dravenmark.metainfo.xml \
    ./usr/share/icons/hicolor/256x256/apps/org.dravenmark.Dravenmark.png \
    ./usr/share/man/man6/dravenmark.6.gz ./usr/share/doc/dravenmark/copyright; do
    grep -qx "$f" "$work/contents" || { echo "not in the package: $f" >&2; exit 1; }
done
echo "package: $(wc -l <"$work/contents") entries"
lintian --fail-on error "$deb"
echo "installed tree and package checked"
