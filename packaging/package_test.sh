#!/usr/bin/env bash
# desktop.package: packs the built tree with CPack, checks the package's dependencies, unpacks
# it into a scratch root (dpkg -x) and runs the installed programs from there: the versions, and
# the runner playing into level 1. Also validates the desktop entry and the AppStream metadata
# and finds the icon the entry names.
#   package_test.sh BUILD_DIR WORK_DIR
set -euo pipefail
build=$1
work=$2
fail() { echo "desktop.package: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/packages" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack could not build the package"; }
debs=("$work"/packages/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack wrote ${#debs[@]} packages, one wanted"
deb=${debs[0]}

depends=$(dpkg-deb -f "$deb" Depends)
echo "desktop.package: $(basename "$deb") depends on: $depends"
for need in libsdl2-2.0-0 libsqlite3-0 libstb0 libopengl0 fonts-wqy-microhei; do
  grep -q "\b$need\b" <<<"$depends" || fail "the package does not depend on $need"
done

root=$work/root
dpkg -x "$deb" "$root"
bin=$root/usr/bin
[ "$("$bin/windsock-sim" --version)" = "windsock-sim $(dpkg-deb -f "$deb" Version)" ] ||
  fail "the installed windsock-sim says '$("$bin/windsock-sim" --version)'"
[ "$("$bin/windsock" --version)" = "windsock $(dpkg-deb -f "$deb" Version)" ] ||
  fail "the installed windsock says '$("$bin/windsock" --version)'"

# Played from the scratch root, away from the build and source trees.
cat >"$work/level1.scn" <<'SCRIPT'
until scene == Mainmenu
run 2.1
tap OnPlay
run 2.1
tap 1
until scene == level1
frames 1
expect timermaintext.text == "02:09"
SCRIPT
(cd "$root" && HOME="$work/home" "$bin/windsock-sim" "$work/level1.scn") >"$work/sim.log" 2>&1 ||
  { cat "$work/sim.log"; fail "the installed windsock-sim did not play into level 1"; }

entry=$root/usr/share/applications/io.windsock.Windsock.desktop
[ -f "$entry" ] || fail "no desktop entry at ${entry#"$root"}"
desktop-file-validate "$entry" || fail "the desktop entry does not validate"
icon=$(sed -n 's/^Icon=//p' "$entry")
for size in 48 64 128 256 512; do
  file=$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
  [ -f "$file" ] || fail "no ${size} px icon named $icon in the hicolor theme"
  head -c 24 "$file" | od -An -tx1 | tr -d ' \n' | grep -q "^89504e470d0a1a0a" || fail "${file#"$root"} is not a PNG"
done
appstreamcli validate --no-net "$root/usr/share/metainfo/io.windsock.Windsock.metainfo.xml" ||
  fail "the AppStream metadata does not validate"
echo "desktop.package: $(basename "$deb") installs, validates and plays"
