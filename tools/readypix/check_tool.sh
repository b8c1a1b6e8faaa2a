#!/usr/bin/env bash
# The ready-pixel tool: stores what is missing or stale, skips what matches, removes orphans.
set -euo pipefail
gen="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/sub"
python3 - "$dir/sub/a.png" <<'PY'
import struct, sys, zlib
def chunk(t, d):
    return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
w, h = 3, 2
rows = b''.join(b'\0' + b''.join(bytes([10 * x, 20 * y, 30, 255 if x else 0]) for x in range(w)) for y in range(h))
png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) + \
      chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b'')
open(sys.argv[1], 'wb').write(png)
PY
touch "$dir/gone.png.px" "$dir/sub/a.png.px.tmp"
out="$("$gen" --root "$dir")"
[ "$out" = "readypix: 1 pictures stored, 0 up to date, 1 stale removed" ] || { echo "first run: $out"; exit 1; }
[ -s "$dir/sub/a.png.px" ] && [ ! -e "$dir/gone.png.px" ] && [ ! -e "$dir/sub/a.png.px.tmp" ] || { echo "files"; exit 1; }
out="$("$gen" --root "$dir")"
[ "$out" = "readypix: 0 pictures stored, 1 up to date, 0 stale removed" ] || { echo "second run: $out"; exit 1; }
# A changed picture is stored again.
sleep 0.01
cp "$dir/sub/a.png" "$dir/sub/b.tmp" && mv "$dir/sub/b.tmp" "$dir/sub/a.png"
out="$("$gen" --root "$dir")"
[ "$out" = "readypix: 1 pictures stored, 0 up to date, 0 stale removed" ] || { echo "after a change: $out"; exit 1; }
# A picture that cannot be decoded fails the run and names the file.
echo "not a picture" > "$dir/bad.png"
if err="$("$gen" --root "$dir" 2>&1)"; then echo "a broken picture passed"; exit 1; fi
case "$err" in *bad.png*) ;; *) echo "no file named: $err"; exit 1 ;; esac
echo ok
