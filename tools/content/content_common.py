"""Shared names and helpers of the content tools (standard library only)."""

import os
import plistlib
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
RESOURCE_DIR = os.path.join(REPO, "resources", "Published-iOS", "resources-iphonehd")
WORDS_DIR = os.path.join(HERE, "words")

# Word-list files and the play mode their words carry.
NOUN_FILES = [
    "runel_tango", "runel_tango_hito", "runel_tango_tatemono", "runel_tango_irogara",
    "runel_tango_leisure", "runel_tango_ryokou", "runel_tango_syukuhaku", "runel_tango_kanko",
    "runel_tango_kaimono1", "runel_tango_kaimono2", "runel_tango_house",
]
VERB_FILES = [
    "runel_tango_verb", "runel_tango_adjective", "runel_tango_kosoado",
    "runel_tango_kazu1", "runel_tango_kazu2", "runel_tango_kazu3", "runel_tango_kazu4",
    "runel_tango_calendar1", "runel_tango_calendar2", "runel_tango_time1", "runel_tango_time2",
    "runel_tango_conjunction",
]
TALK_FILES = ["runel_tango_talk"]

WORD_FILE_MODE = {}
WORD_FILE_MODE.update({stem: 1 for stem in NOUN_FILES})
WORD_FILE_MODE.update({stem: 4 for stem in VERB_FILES})
WORD_FILE_MODE.update({stem: 5 for stem in TALK_FILES})
WORD_FILES = NOUN_FILES + VERB_FILES + TALK_FILES

TSV_HEADER = ["No", "Gno", "Runel", "Imi", "English", "French", "Spanish", "Kana", "Roma"]


def write_plist(path, value):
    """Writes an XML plist with sorted keys, replacing the file atomically."""
    data = plistlib.dumps(value, fmt=plistlib.FMT_XML, sort_keys=True)
    directory = os.path.dirname(path) or "."
    os.makedirs(directory, exist_ok=True)
    fd, tmp = tempfile.mkstemp(prefix=".tmp-", dir=directory)
    try:
        with os.fdopen(fd, "wb") as out:
            out.write(data)
        os.chmod(tmp, 0o644)
        os.replace(tmp, path)
    except BaseException:
        if os.path.exists(tmp):
            os.unlink(tmp)
        raise


def read_word_tsv(path):
    """Reads one word TSV; returns (rows, errors). Each row is a dict of the header's keys."""
    rows, errors = [], []
    name = os.path.basename(path)
    with open(path, encoding="utf-8", newline="") as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if not lines:
        return rows, [f"{name}: empty file (the header row is missing)"]
    header = lines[0].rstrip("\r").lstrip("\ufeff").split("\t")
    if header != TSV_HEADER:
        return rows, [f"{name}:1: header must be {' '.join(TSV_HEADER)} (tab-separated), found {header}"]
    for lineno, line in enumerate(lines[1:], start=2):
        line = line.rstrip("\r")
        if line.strip() == "":
            continue
        cells = line.split("\t")
        if len(cells) != len(TSV_HEADER):
            errors.append(f"{name}:{lineno}: {len(cells)} fields, expected {len(TSV_HEADER)}")
            continue
        row = dict(zip(TSV_HEADER, cells))
        bad = False
        for key in ("No", "Gno"):
            try:
                row[key] = int(row[key])
            except ValueError:
                errors.append(f"{name}:{lineno}: \"{key}\" is not an integer: {row[key]!r}")
                bad = True
        if not bad:
            rows.append((lineno, row))
    return rows, errors
