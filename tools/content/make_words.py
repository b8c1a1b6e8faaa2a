#!/usr/bin/env python3
"""Turns the word-list sources tools/content/words/<stem>.tsv into <stem>.plist.

Each TSV is UTF-8, tab-separated, its first row the header
    No  Gno  Runel  Imi  English  French  Spanish  Kana  Roma
The play mode ("Mode") comes from the file: 1 for the noun lists, 4 for the
verb-family lists, 5 for the talk list. Words keep the order of their rows.

Usage:
    make_words.py [--out DIR] [--check] [stem ...]
With no stems every TSV in the words folder is converted. --check writes
nothing and fails when a committed plist differs from what the TSV gives.
"""

import argparse
import glob
import os
import plistlib
import sys

from content_common import (RESOURCE_DIR, WORD_FILE_MODE, WORDS_DIR, read_word_tsv,
                            write_plist)


def words_from_tsv(path):
    stem = os.path.splitext(os.path.basename(path))[0]
    if stem not in WORD_FILE_MODE:
        return None, [f"{os.path.basename(path)}: not a word-list name "
                      f"(known: {', '.join(sorted(WORD_FILE_MODE))})"]
    rows, errors = read_word_tsv(path)
    mode = WORD_FILE_MODE[stem]
    words = []
    for _lineno, row in rows:
        word = {key: row[key] for key in
                ("No", "Gno", "Runel", "Imi", "English", "French", "Spanish", "Kana", "Roma")}
        word["Mode"] = mode
        words.append(word)
    return words, errors


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default=RESOURCE_DIR, help="resource folder to write to")
    parser.add_argument("--words", default=WORDS_DIR, help="folder of the TSV sources")
    parser.add_argument("--check", action="store_true", help="compare with the committed plists only")
    parser.add_argument("stems", nargs="*")
    args = parser.parse_args(argv)

    if args.stems:
        paths = [os.path.join(args.words, stem + ".tsv") for stem in args.stems]
    else:
        paths = sorted(glob.glob(os.path.join(args.words, "*.tsv")))
    failed = False
    for path in paths:
        if not os.path.exists(path):
            print(f"{path}: no such file", file=sys.stderr)
            failed = True
            continue
        words, errors = words_from_tsv(path)
        for e in errors:
            print(e, file=sys.stderr)
        if errors:
            failed = True
            continue
        stem = os.path.splitext(os.path.basename(path))[0]
        target = os.path.join(args.out, stem + ".plist")
        if args.check:
            data = plistlib.dumps(words, fmt=plistlib.FMT_XML, sort_keys=True)
            try:
                with open(target, "rb") as f:
                    same = f.read() == data
            except FileNotFoundError:
                same = False
            if not same:
                print(f"{target}: differs from {os.path.basename(path)}; run make_words.py", file=sys.stderr)
                failed = True
        else:
            write_plist(target, words)
            print(f"wrote {target} ({len(words)} words)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
