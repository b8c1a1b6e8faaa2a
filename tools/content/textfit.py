"""Checks that the texts the pictures carry are all there and fit their boxes.

Reads the picture generator's tables (tools/respack: texts.tsv, boxes.tsv, pictures.tsv) and
measures every line with the game's font (fontmetrics.py), as the generator and the game
draw it: a line that is wider than its box, or a text with more lines than its box holds,
would be shrunk or cut off on screen.
"""

import os
import re

HANGUL = re.compile(r"[\u1100-\u11FF\u3131-\u318E\uAC00-\uD7A3]")
KANA_READING = re.compile(r"^[\u30A1-\u30FA\u30FC\u31F0-\u31FF\u309A]+$")
LATIN_READING = re.compile(r"^[a-z]+$")
LANGS = ["ja", "en", "fr", "es"]
SLIDES = 14

# The maker's-apps rows on a 640-wide screen: titles at size 20 and introductions at the size of
# the "catalogue icon" box, left-aligned 1.2 icon widths from the left, at most its line count;
# keep clear of the very edge.
SCREEN_WIDTH, EDGE, TITLE_SIZE = 640, 8, 20

# Line advances of the privacy text, in font sizes, as the generator draws it.
PRIVACY_HEADING, PRIVACY_GAP, PRIVACY_BLANK = 1.25, 1.45, 0.7
SLIDE_TEXT_GAP = 1.3


def read_tsv(path):
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\n").split("\t") for line in f if line.strip() and not line.startswith("#")]


class PackTables:
    def __init__(self, directory):
        self.directory = directory
        self.texts = {}
        for row in read_tsv(os.path.join(directory, "texts.tsv")):
            if len(row) == 5:
                self.texts[row[0]] = [c.replace("\\n", "\n") for c in row[1:]]
        self.boxes = {}
        for row in read_tsv(os.path.join(directory, "boxes.tsv")):
            x, y, w, h, size = (float(v) for v in row[2:7])
            self.boxes[(row[0], row[1])] = dict(x=x, y=y, w=w, h=h, size=size, lines=int(row[7]),
                                                cols=max(1, int(row[8])))
        self.pictures = {}
        for row in read_tsv(os.path.join(directory, "pictures.tsv")):
            if len(row) == 7:
                self.pictures[row[1]] = dict(w=int(row[3]), h=int(row[4]), style=row[5], arg=row[6])


def check_line(report, where, font, line, size, width):
    missing = font.missing(line)
    if missing:
        report.error(where, f"the game's font lacks {missing!r}")
    w = font.width(line, size)
    if w > width:
        report.error(where, f"line {line!r} is {w:.0f} wide at size {size:g}, its box {width:g}")


def slide_name(lang, n):
    return f"Slide_RunelYomi{'' if lang == 'ja' else '_' + lang}{n:04d}.png"


def check_slides(report, tables, font):
    boxes = tables.boxes
    head, text = boxes.get(("slide", "head")), boxes.get(("slide", "text"))
    if not head or not text:
        report.error("boxes.tsv", "no slide head or text box")
        return
    title = tables.texts.get("slide.title", [""] * 4)
    for li, lang in enumerate(LANGS):
        name = f"Title_RunelSlide{li + 1:04d}.png"
        if not title[li].strip() or name not in tables.pictures:
            report.error(f"slide show title ({lang})", f"the text \"slide.title\" or the picture {name} is missing")
    for n in range(1, SLIDES + 1):
        korean = None
        for li, lang in enumerate(LANGS):
            where = f"slide {n} ({lang})"
            picture = tables.pictures.get(slide_name(lang, n))
            if not picture:
                report.error(where, f"pictures.tsv has no {slide_name(lang, n)}")
                continue
            kind = picture["arg"].split("@")[0].split(",")[1] if "," in picture["arg"] else ""
            cells = boxes.get(("slide", kind))
            if not cells:
                report.error(where, f"no box for the slide kind {kind!r}")
                continue
            parts = {p: tables.texts.get(f"slide.{n}.{p}", [""] * 4)[li] for p in ("head", "text", "ex")}
            for part, value in parts.items():
                if not value.strip():
                    report.error(where, f"text \"slide.{n}.{part}\" is missing")
            if "\n" in parts["head"]:
                report.error(where, "the heading has more than one line")
            check_line(report, where + " heading", font, parts["head"], head["size"], head["w"])
            lines = parts["text"].split("\n")
            height = text["size"] * (1 + SLIDE_TEXT_GAP * (len(lines) - 1))
            if len(lines) > text["lines"] or height > text["h"]:
                report.error(where, f"the text has {len(lines)} lines; its box holds {text['lines']}")
            for line in lines:
                check_line(report, where + " text", font, line, text["size"], text["w"])
            items = [i for i in parts["ex"].split("|") if i]
            if len(items) > cells["lines"]:
                report.error(where, f"{len(items)} examples; a {kind} slide holds {cells['lines']}")
            cw = cells["w"] / cells["cols"]
            bigs = []
            for item in items:
                big, _, reading = item.partition("=")
                bigs.append(big)
                sounds = HANGUL.sub("", reading).strip()
                if lang == "ja" and not KANA_READING.match(sounds):
                    report.error(where, f"example {item!r}: the reading is not in kana")
                if lang != "ja" and not LATIN_READING.match(sounds):
                    report.error(where, f"example {item!r}: the reading is not in Latin letters")
                check_line(report, where + " reading", font, reading, cells["size"], cw - 16)
                if kind == "words":
                    check_line(report, where + " word", font, big, 64, cw - 24)
                if kind == "changes":
                    written, _, said = big.partition(">")
                    if not said:
                        report.error(where, f"example {item!r} lacks the said form (written>said)")
                    check_line(report, where + " change", font, f"{written} → [{said}]", 40, cw - 24)
            if korean is None:
                korean = bigs
            elif bigs != korean:
                report.error(where, f"the Korean examples differ from the Japanese slide's: {bigs} / {korean}")


# Labels of buttons: none is drawn under this size (design pixels on a 640-wide screen).
SMALLEST_LABEL = 16


def button_label_box(w, h):
    """The text box of a button picture as the generator draws it (width, height, outline)."""
    lw = max(3.0, min(w, h) * 0.06)
    outline = max(3.0, h * 0.07)
    return w - 6 * lw - outline, h - 3.5 * lw - outline


def check_toggles(report, tables, font):
    """The word-card toggles (meaning and reading, on and off) are drawn at one size per language, the
    size their longest label fits at: every label must fit its button at the smallest label size."""
    toggles = [(name, p) for name, p in tables.pictures.items() if p["style"] == "toggle" and p["arg"].startswith("imi.")]
    if not toggles:
        report.error("pictures.tsv", "no word-card toggles")
    for name, p in sorted(toggles):
        key, _, lang = p["arg"].partition("@")
        text = tables.texts.get(key, [""] * 4)[LANGS.index(lang or "ja")]
        bw, bh = button_label_box(p["w"], p["h"])
        lines = text.split("\n")
        where = f"{name} ({key}, {lang})"
        for line in lines:
            w = font.width(line, SMALLEST_LABEL)
            if w > bw:
                report.error(where, f"label line {line!r} is {w:.0f} wide at {SMALLEST_LABEL} px, its box {bw:.0f}")
        if SMALLEST_LABEL * (1 + 1.2 * (len(lines) - 1)) > bh:
            report.error(where, f"{len(lines)} label lines do not fit its box {bh:.0f} high at {SMALLEST_LABEL} px")


def check_rules(report, tables):
    """The rule pictures draw their text's heading ("Rules:") on a tab: the text under it is a
    sentence of its own and starts with a capital."""
    for key in ("rule.sparring", "rule.street"):
        for li, lang in enumerate(LANGS[1:], 1):
            text = tables.texts.get(key, [""] * 4)[li]
            head, colon, body = text.partition(":")
            body = body.strip().lstrip("¡¿")
            if not colon or not body or not body[0].isupper():
                report.error(f"text {key!r} ({lang})", f"the rule under the heading {head.strip()!r} must start with a capital")


def privacy_height(font, text, box):
    y = box["y"]
    for line in text.split("\n"):
        if not line:
            y += box["size"] * PRIVACY_BLANK
        elif line.startswith("#"):
            y += box["size"] * PRIVACY_HEADING * PRIVACY_GAP
        else:
            y += box["size"] * PRIVACY_GAP
    return y + box["y"]


def check_privacy(report, tables, font):
    box = tables.boxes.get(("privacy", "text"))
    if not box:
        report.error("boxes.tsv", "no privacy text box")
        return
    texts = tables.texts.get("privacy")
    for li, name in ((0, "Msg_PrivacyPolicy0001.png"), (1, "Msg_PrivacyPolicy0002.png")):
        where = f"privacy policy ({LANGS[li]})"
        picture = tables.pictures.get(name)
        if not texts or not texts[li].strip() or not picture:
            report.error(where, "the text or the picture is missing")
            continue
        for line in texts[li].split("\n"):
            heading = line.startswith("#")
            size = box["size"] * (PRIVACY_HEADING if heading else 1)
            check_line(report, where, font, line.lstrip("#"), size, box["w"])
            if box["x"] + box["w"] > picture["w"]:
                report.error(where, f"the box runs past the picture's width {picture['w']}")
        height = privacy_height(font, texts[li], box)
        # The picture is made to the text: no band of text on a tall empty page.
        if height > picture["h"] or height < picture["h"] - 2 * box["size"]:
            report.error(where, f"the text is {height:.0f} high, the picture {picture['h']}: make them match")


def catalogue_row(report, font, icon):
    """Checks that two rows' texts stay clear of each other, as the screen lays them out:
    rows 1.5 icon heights apart; the badges (36 high) on the icon's lower edge, the title one
    title height above them, the introduction 0.75 of its height above the title's top.
    Returns the text width the rows leave."""
    ih, size, lines = icon["h"], icon["size"], icon["lines"]
    title_h = font.line_height(TITLE_SIZE)
    intro_h = font.line_height(size) * lines
    intro_top = -ih / 2 + 36 + title_h + title_h / 2 + 0.75 * intro_h + intro_h / 2
    upper_badges = 1.5 * ih - ih / 2
    if intro_top > upper_badges:
        report.error("boxes.tsv: catalogue icon", f"{lines} lines of introduction reach {intro_top:.0f} above a row's "
                     f"icon centre, into the badges of the row above at {upper_badges:.0f}: make the icon taller")
    return SCREEN_WIDTH - 1.2 * icon["w"] - EDGE


def check_catalogue_texts(report, where, element, font, icon, width):
    for key, size, most in (("info_ja", icon["size"], icon["lines"]), ("info_en", icon["size"], icon["lines"]),
                            ("title_ja", TITLE_SIZE, 1), ("title_en", TITLE_SIZE, 1)):
        value = element.get(key)
        if not isinstance(value, str):
            continue
        lines = value.split("\n")
        if len(lines) > most:
            report.error(where, f"key \"{key}\" has {len(lines)} lines; a row holds {most}")
        for line in lines:
            check_line(report, f"{where}: key \"{key}\"", font, line, size, width)
