#!/usr/bin/env python3
"""Writes the letter tables and the training courses.

runel_moji.plist     every letter a word may hold:
                       1-2350  the syllables of the KS X 1001 common set, in its order
                       2351    the blank " " (no readings, all parts 0)
                       2352    "?"   2353 "!"  (no readings, all parts 0)
                       then the open syllables the split-letter table needs and the
                       common set lacks, in split-letter order,
                       then every other letter the word lists hold, by code point.
runel_hangiri.plist  the 399 open syllables (19 consonants x 21 vowels) in order
                     of "Sno" then "Bno"; "No" 1-399 names the picture.
menuTraining.plist   the 45 training courses.

Readings and part numbers come from hangul.py (its docstring holds the
romanization and kana tables). Word lists are read from the TSV sources in
words/ and from any word plist in the resource folder without a TSV, so re-run
this after the word lists change.

Usage: make_letters.py [--out DIR] [--words DIR] [--check]
"""

import argparse
import glob
import os
import plistlib
import sys

import hangul
from content_common import (RESOURCE_DIR, WORD_FILES, WORDS_DIR, read_word_tsv,
                            write_plist)

BLANK_NUM = 2351
SYMBOLS = ["?", "!"]


def common_set_syllables():
    """The 2350 syllables of KS X 1001 in code order (EUC-KR rows 0xB0-0xC8)."""
    out = []
    for row in range(0xB0, 0xC9):
        for cell in range(0xA1, 0xFF):
            out.append(bytes([row, cell]).decode("euc_kr"))
    assert len(out) == 2350 and all(hangul.is_syllable(c) for c in out)
    return out


def syllable_entry(num, ch):
    sno, bno, sno2 = hangul.parts(ch)
    return {"No": num, "Runel": ch, "Kana": hangul.kana(ch), "Roma": hangul.roma(ch),
            "Sno": sno, "Bno": bno, "Sno2": sno2}


def plain_entry(num, ch):
    return {"No": num, "Runel": ch, "Kana": "", "Roma": "", "Sno": 0, "Bno": 0, "Sno2": 0}


def open_syllables():
    return [(sno, bno, hangul.open_syllable(sno, bno)) for sno in range(1, 20) for bno in range(1, 22)]


def word_texts(words_dir, resource_dir):
    """(source name, word text) of every word list, TSV first, else the committed plist."""
    texts, errors = [], []
    for stem in WORD_FILES:
        tsv = os.path.join(words_dir, stem + ".tsv")
        plist = os.path.join(resource_dir, stem + ".plist")
        if os.path.exists(tsv):
            rows, errs = read_word_tsv(tsv)
            errors += errs
            texts += [(f"{stem}.tsv:{lineno}", row["Runel"]) for lineno, row in rows]
        elif os.path.exists(plist):
            with open(plist, "rb") as f:
                words = plistlib.load(f)
            texts += [(f"{stem}.plist[{i}]", w.get("Runel", "")) for i, w in enumerate(words)
                      if isinstance(w, dict)]
    return texts, errors


def build_moji(texts):
    """Returns (letters, problems)."""
    letters = []
    for num, ch in enumerate(common_set_syllables(), start=1):
        letters.append(syllable_entry(num, ch))
    letters.append(plain_entry(BLANK_NUM, " "))
    for ch in SYMBOLS:
        letters.append(plain_entry(len(letters) + 1, ch))
    known = {e["Runel"] for e in letters}
    for _sno, _bno, ch in open_syllables():
        if ch not in known:
            letters.append(syllable_entry(len(letters) + 1, ch))
            known.add(ch)
    needed, problems = set(), []
    for where, text in texts:
        for ch in text:
            if ch in known:
                continue
            if hangul.is_syllable(ch):
                needed.add(ch)
            else:
                problems.append(f"{where}: {text!r} holds {ch!r} (U+{ord(ch):04X}), which is not a Hangul "
                                f"syllable, a blank, \"?\" or \"!\"")
    for ch in sorted(needed):
        letters.append(syllable_entry(len(letters) + 1, ch))
    return letters, problems


def build_hangiri(letters):
    num_of = {e["Runel"]: e["No"] for e in letters}
    out = []
    for no, (sno, bno, ch) in enumerate(open_syllables(), start=1):
        out.append({"No": no, "MojiNum": num_of[ch], "Runel": ch, "Kana": hangul.kana(ch),
                    "Roma": hangul.roma(ch), "Sno": sno, "Bno": bno})
    return out


# Consonant courses show the letter with its Latin value at the start and at the end
# of a syllable where they differ; "Kana" holds the letter's name.
CONSONANT_COURSES = [
    # (letter, Roma, Kana of its name)
    ("ㄱ", "g/k", "キヨㇰ"), ("ㄴ", "n", "ニウン"), ("ㄷ", "d/t", "ティグッ"), ("ㄹ", "r/l", "リウㇽ"),
    ("ㅁ", "m", "ミウㇺ"), ("ㅂ", "b/p", "ピウㇷ゚"), ("ㅅ", "s/t", "シオッ"), ("ㅇ", "-/ng", "イウン"),
    ("ㅈ", "j/t", "チウッ"), ("ㅊ", "ch/t", "チウッ"), ("ㅋ", "k", "キウㇰ"), ("ㅌ", "t", "ティウッ"),
    ("ㅍ", "p", "ピウㇷ゚"), ("ㅎ", "h/t", "ヒウッ"),
    ("ㄲ", "kk/k", "ッサンギヨㇰ"), ("ㄸ", "tt", "ッサンディグッ"), ("ㅃ", "pp", "ッサンビウㇷ゚"),
    ("ㅆ", "ss/t", "ッサンシオッ"), ("ㅉ", "jj", "ッサンジウッ"),
]
# Tense consonant with a compound vowel: (Sno, Bno).
MIXED_COURSES = [(15, 11), (16, 13), (17, 11), (18, 15), (19, 17)]  # 깨 떼 빼 쏴 쬐

# Page 1: the 19 consonants; page 2: the 10 basic vowels and the first 10 compound
# vowels; page 3: the last compound vowel and the five mixed courses.
PAGE_STARTS = [1, 20, 40]
GRID_COLUMNS, GRID_ROWS = 4, 5


def build_training(letters):
    num_of = {e["Runel"]: e["No"] for e in letters}
    courses = []
    for i, (letter, roma, kana) in enumerate(CONSONANT_COURSES):
        sno = i + 1
        assert hangul.SNO_ORDER[i] == letter
        courses.append({"Sno": sno, "Bno": 0, "Runel": letter, "Roma": roma, "Kana": kana,
                        "YomiNum": num_of[hangul.open_syllable(sno, 1)]})
    for i, letter in enumerate(hangul.BNO_ORDER):
        bno = i + 1
        syllable = hangul.open_syllable(8, bno)  # with the silent ㅇ
        courses.append({"Sno": 0, "Bno": bno, "Runel": letter,
                        "Roma": hangul.ROMA_VOWEL[hangul.VOWELS.index(letter)],
                        "Kana": hangul.kana(syllable), "YomiNum": num_of[syllable]})
    for sno, bno in MIXED_COURSES:
        syllable = hangul.open_syllable(sno, bno)
        courses.append({"Sno": sno, "Bno": bno, "Runel": syllable, "Roma": hangul.roma(syllable),
                        "Kana": hangul.kana(syllable), "YomiNum": num_of[syllable]})
    assert len(courses) == 45
    for no, course in enumerate(courses, start=1):
        page = max(p for p, start in enumerate(PAGE_STARTS, start=1) if no >= start)
        slot = no - PAGE_STARTS[page - 1]
        assert slot < GRID_COLUMNS * GRID_ROWS
        course.update({"No": no, "Page": page, "x": slot % GRID_COLUMNS + 1, "y": slot // GRID_COLUMNS + 1})
    return courses


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default=RESOURCE_DIR)
    parser.add_argument("--words", default=WORDS_DIR)
    parser.add_argument("--check", action="store_true", help="compare with the committed files only")
    args = parser.parse_args(argv)

    texts, errors = word_texts(args.words, args.out)
    letters, problems = build_moji(texts)
    outputs = {
        "runel_moji.plist": letters,
        "runel_hangiri.plist": build_hangiri(letters),
        "menuTraining.plist": build_training(letters),
    }
    failed = False
    for message in errors + problems:
        print(message, file=sys.stderr)
        failed = True
    for name, value in outputs.items():
        path = os.path.join(args.out, name)
        if args.check:
            data = plistlib.dumps(value, fmt=plistlib.FMT_XML, sort_keys=True)
            try:
                with open(path, "rb") as f:
                    same = f.read() == data
            except FileNotFoundError:
                same = False
            if not same:
                print(f"{path}: out of date; run make_letters.py", file=sys.stderr)
                failed = True
        else:
            write_plist(path, value)
            print(f"wrote {path} ({len(value)} entries)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
