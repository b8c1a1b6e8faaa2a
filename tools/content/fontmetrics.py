"""Advance widths of the game's font, read from the font file itself (standard library only).

The game draws its texts in Noto Sans CJK KR Bold: face 1 of Debian's collection
NotoSansCJK-Bold.ttc (the engine and the picture generator open the same face). A line's
width at a pixel size is the sum of its characters' advances, as the picture generator and
the engine lay text out; characters the font lacks count as nothing and are reported.
"""

import struct

DEFAULT_FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
COLLECTION_FACE = 1


class FontError(Exception):
    pass


class Font:
    def __init__(self, path, face=COLLECTION_FACE):
        with open(path, "rb") as f:
            self.data = f.read()
        d = self.data
        base = 0
        if d[:4] == b"ttcf":
            count = struct.unpack(">I", d[8:12])[0]
            index = face if count > face else 0
            base = struct.unpack(">I", d[12 + 4 * index:16 + 4 * index])[0]
        num_tables = struct.unpack(">H", d[base + 4:base + 6])[0]
        self.tables = {}
        for i in range(num_tables):
            rec = base + 12 + 16 * i
            tag = d[rec:rec + 4].decode("latin-1")
            offset, length = struct.unpack(">II", d[rec + 8:rec + 16])
            self.tables[tag] = (offset, length)
        for tag in ("head", "hhea", "hmtx", "cmap"):
            if tag not in self.tables:
                raise FontError(f"{path}: no {tag} table")
        head = self.tables["head"][0]
        self.units_per_em = struct.unpack(">H", d[head + 18:head + 20])[0]
        hhea = self.tables["hhea"][0]
        self.ascender, self.descender, self.line_gap = struct.unpack(">hhh", d[hhea + 4:hhea + 10])
        self.num_hmetrics = struct.unpack(">H", d[hhea + 34:hhea + 36])[0]
        self.cmap = self._read_cmap()

    def _read_cmap(self):
        d = self.data
        start = self.tables["cmap"][0]
        count = struct.unpack(">H", d[start + 2:start + 4])[0]
        best = None
        for i in range(count):
            platform, encoding, offset = struct.unpack(">HHI", d[start + 4 + 8 * i:start + 12 + 8 * i])
            fmt = struct.unpack(">H", d[start + offset:start + offset + 2])[0]
            if platform == 3 and encoding == 10 and fmt == 12:
                best = start + offset
                break
            if platform == 3 and encoding == 1 and fmt == 4 and best is None:
                best = start + offset
        if best is None:
            raise FontError("no Unicode character map")
        fmt = struct.unpack(">H", d[best:best + 2])[0]
        table = {}
        if fmt == 12:
            groups = struct.unpack(">I", d[best + 12:best + 16])[0]
            for g in range(groups):
                lo, hi, glyph = struct.unpack(">III", d[best + 16 + 12 * g:best + 28 + 12 * g])
                for cp in range(lo, hi + 1):
                    table[cp] = glyph + cp - lo
        else:
            segs = struct.unpack(">H", d[best + 6:best + 8])[0] // 2
            ends = struct.unpack(f">{segs}H", d[best + 14:best + 14 + 2 * segs])
            p = best + 16 + 2 * segs
            starts = struct.unpack(f">{segs}H", d[p:p + 2 * segs])
            deltas = struct.unpack(f">{segs}h", d[p + 2 * segs:p + 4 * segs])
            range_at = p + 4 * segs
            offsets = struct.unpack(f">{segs}H", d[range_at:range_at + 2 * segs])
            for s in range(segs):
                for cp in range(starts[s], ends[s] + 1):
                    if cp == 0xFFFF:
                        continue
                    if offsets[s] == 0:
                        glyph = (cp + deltas[s]) & 0xFFFF
                    else:
                        a = range_at + 2 * s + offsets[s] + 2 * (cp - starts[s])
                        glyph = struct.unpack(">H", d[a:a + 2])[0]
                        glyph = (glyph + deltas[s]) & 0xFFFF if glyph else 0
                    table[cp] = glyph
        return table

    def advance(self, glyph):
        hmtx = self.tables["hmtx"][0]
        i = min(glyph, self.num_hmetrics - 1)
        return struct.unpack(">H", self.data[hmtx + 4 * i:hmtx + 4 * i + 2])[0]

    def has(self, char):
        return self.cmap.get(ord(char), 0) != 0

    def width(self, text, size):
        """Pixel width of one line at a pixel size."""
        units = sum(self.advance(self.cmap.get(ord(c), 0)) for c in text if self.has(c))
        return units * size / self.units_per_em

    def missing(self, text):
        return "".join(sorted({c for c in text if c not in "\n" and not self.has(c)}))

    def line_height(self, size):
        return (self.ascender - self.descender + self.line_gap) * size / self.units_per_em
