#!/usr/bin/env bash
# The Debian package holds the programs, the udev rule, the desktop entry with its icons, the
# AppStream metadata and the man pages, declares what it needs, reloads udev after install, and
# its programs run from a copy extracted into a temporary folder.
# Usage: deb_package_test.sh BUILD_DIR SOURCE_DIR CPACK
set -uo pipefail
build=$1 source=$2 cpack=$3
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The package of the programs just built: made again when a program is newer than it.
deb=$(ls -t "$build"/korvel_*.deb 2>/dev/null | head -n1)
if [ -z "$deb" ] || [ "$build/src/app/korvel" -nt "$deb" ] || [ "$build/src/app/korvelctl" -nt "$deb" ]; then
    (cd "$build" && "$cpack" -G DEB >/dev/null) || { echo "FAIL: cpack"; exit 1; }
    deb=$(ls -t "$build"/korvel_*.deb | head -n1)
fi
echo "package: $deb"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in \
    ./usr/bin/korvel \
    ./usr/bin/korvelctl \
    ./usr/lib/udev/rules.d/70-korvel.rules \
    ./usr/share/applications/org.korvel.Console.desktop \
    ./usr/share/icons/hicolor/scalable/apps/org.korvel.Console.svg \
    ./usr/share/icons/hicolor/48x48/apps/org.korvel.Console.png \
    ./usr/share/icons/hicolor/256x256/apps/org.korvel.Console.png \
    ./usr/share/metainfo/org.korvel.Console.metainfo.xml \
    ./usr/share/man/man1/korvel.1.gz \
    ./usr/share/man/man1/korvelctl.1.gz; do
    grep -qxF "$path" <<<"$contents" || fail "$path is not in the package"
done
# Programs are executable for everyone; nothing is installed outside /usr.
dpkg-deb -c "$deb" | awk '$6 ~ /^.\/usr\/bin\/./ && $1 !~ /^-rwxr-xr-x/ {print "FAIL: mode " $1 " " $6; exit 1}' ||
    failures=$((failures + 1))
outside=$(grep -v '^\./usr/' <<<"$contents" | grep -vx '\./' || true)
[ -z "$outside" ] || fail "installed outside /usr: $outside"

depends=$(dpkg-deb -f "$deb" Depends)
for pkg in libqt6widgets6 libqt6gui6 libqt6core6 libqt6network6 qt6-qpa-plugins libhidapi-hidraw0; do
    grep -qw "$pkg" <<<"$depends" || fail "Depends lacks $pkg: $depends"
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
dpkg-deb -e "$deb" "$tmp/control"
[ -x "$tmp/control/postinst" ] || fail "postinst is missing or not executable"
grep -q 'udevadm control --reload-rules' "$tmp/control/postinst" 2>/dev/null ||
    fail "postinst does not reload the udev rules"
sh -n "$tmp/control/postinst" || fail "postinst is not a valid shell script"

dpkg-deb -x "$deb" "$tmp/root"
cmp -s "$tmp/root/usr/lib/udev/rules.d/70-korvel.rules" "$source/packaging/udev/70-korvel.rules" ||
    fail "the packaged udev rule differs from packaging/udev/70-korvel.rules"
for page in korvel korvelctl; do
    zcat "$tmp/root/usr/share/man/man1/$page.1.gz" | grep -q "^\.TH ${page^^} 1" ||
        fail "$page.1.gz is not the man page of $page"
done

# The extracted programs run (only system libraries, no build-tree paths).
export XDG_RUNTIME_DIR="$tmp/runtime" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data"
mkdir -m 700 "$XDG_RUNTIME_DIR"
if ! out=$("$tmp/root/usr/bin/korvelctl" --version 2>&1) || ! grep -qE '^korvelctl [0-9]+\.[0-9]+' <<<"$out"; then
    fail "extracted korvelctl --version: $out"
fi
if ! out=$("$tmp/root/usr/bin/korvelctl" sim-stream R4 2>&1) || ! grep -q '^> ' <<<"$out"; then
    fail "extracted korvelctl sim-stream R4: $out"
fi
if ! out=$(QT_QPA_PLATFORM=offscreen "$tmp/root/usr/bin/korvel" --list-controls 2>&1) ||
    ! grep -qx 'closebtn' <<<"$out"; then
    fail "extracted korvel --list-controls: $out"
fi
if readelf -d "$tmp/root/usr/bin/korvel" | grep -qE 'RPATH|RUNPATH'; then
    fail "the installed korvel keeps a run path"
fi

# The desktop entry and the metadata pass their validators, where installed.
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$tmp/root/usr/share/applications/org.korvel.Console.desktop" ||
        fail "desktop-file-validate"
else
    echo "desktop-file-validate not installed: desktop entry not validated"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$tmp/root/usr/share/metainfo/org.korvel.Console.metainfo.xml" ||
        fail "appstreamcli validate"
else
    echo "appstreamcli not installed: metadata not validated"
fi

[ "$failures" -eq 0 ] && echo "package checks passed"
exit $((failures > 0))
