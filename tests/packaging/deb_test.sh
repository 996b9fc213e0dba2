#!/usr/bin/env bash
# The Debian package builds, unpacks into a scratch root, names its run-time
# libraries as dependencies, and the unpacked q93clcd starts headless and
# ends on Esc.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G DEB -B "$work/out" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/q93clcd_*.deb)
echo "package: $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
for lib in libc6 libstdc++6 libsdl2; do
  grep -q "$lib" <<<"$depends" || { echo "FAIL: Depends lacks $lib"; exit 1; }
done

# apt would install it and its dependencies cleanly (a simulation: nothing
# on this machine changes).
if command -v apt-get >/dev/null 2>&1; then
  apt-get install -s "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; echo "FAIL: apt cannot install it"; exit 1; }
  grep -q '^Inst q93clcd' "$work/apt.log" || { cat "$work/apt.log"; echo "FAIL: apt would not install it"; exit 1; }
  echo "apt: installs cleanly"
fi

dpkg-deb -x "$deb" "$work/root"
for f in usr/bin/q93clcd usr/bin/q93sim usr/share/man/man1/q93clcd.1 usr/share/man/man1/q93sim.1 usr/share/applications/q93clcd.desktop \
         lib/systemd/system/q93clcd.service usr/lib/systemd/system/q93clcd.service; do
  [ -e "$work/root/$f" ] && echo "has $f"
done
for p in q93clcd q93sim; do [ -x "$work/root/usr/bin/$p" ] || { echo "FAIL: no $p"; exit 1; }; done
[ -e "$work/root/usr/lib/systemd/system/q93clcd.service" ] || { echo "FAIL: no kiosk unit"; exit 1; }

mkdir "$work/cwd"
cd "$work/cwd"
set +e
printf 'key Esc\n' | Q93CLCD_VIDEO=headless Q93CLCD_COM1=/nonexistent/tty timeout 20 "$work/root/usr/bin/q93clcd" 2>"$work/err"
rc=$?
set -e
[ "$rc" -eq 0 ] || { echo "FAIL: installed q93clcd exited $rc"; cat "$work/err"; exit 1; }
[ -f Q93CLCD.CFG ] || { echo "FAIL: no settings file after Esc"; exit 1; }
echo "1 passed, 0 failed"
