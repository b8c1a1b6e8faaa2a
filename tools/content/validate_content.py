#!/usr/bin/env python3
"""Checks the game's data files and names the file, element and key of every fault.

Exit status 0 when there is no error (warnings are printed but do not fail).

Checked:
  * every element holds the keys its readers need, with the right types, and every
    word holds the meaning of every display language that reads its file;
  * every character of every word is a letter of runel_moji.plist or a blank;
  * split letters share number, text, parts and readings with the whole-letter table;
  * every course of every course menu finds words of its group in its file;
  * every training course has split letters for its questions and its wrong choices;
  * kana readings are katakana, Latin readings lower case, no "." or "," in a word;
  * no two different words share a dictionary sort key (reading followed by group)
    or a dictionary store key in any display language;
  * the app catalogue and its link settings;
  * with the game's font: every slide of the reading lesson in four languages and the
    privacy policy (tools/respack tables), and the catalogue's titles and introductions,
    fit their boxes, the word-card toggles' labels fit at 16 px and the rules start with a capital
    (textfit.py);
  * the lesson facts of the slides: seven distinct final sounds, each group of finals of one
    sound; a silent ㅎ is the final one; one-syllable examples read as the letter table reads them.

Usage: validate_content.py [RESOURCE_DIR] [--pack DIR] [--font FONT]
"""

import os
import plistlib
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import fontmetrics  # noqa: E402
import hangul  # noqa: E402
import textfit  # noqa: E402
from content_common import NOUN_FILES, RESOURCE_DIR, WORD_FILE_MODE, WORD_FILES  # noqa: E402

BLANK_NUM = 2351
LINKS_FILE = "deploy_links.plist"


# Course menus: (family name, course count, file of course k).
def noun_file(k):
    if k <= 5 or k > 15:
        return "runel_tango"
    return NOUN_FILES[k - 5]


def verb_file(k):
    if k <= 5 or k > 21:
        return "runel_tango_verb"
    if 6 <= k <= 10 or k == 20:
        return "runel_tango_adjective"
    return {11: "runel_tango_kosoado", 12: "runel_tango_kazu1", 13: "runel_tango_kazu2",
            14: "runel_tango_kazu3", 15: "runel_tango_kazu4", 16: "runel_tango_calendar1",
            17: "runel_tango_calendar2", 18: "runel_tango_time1", 19: "runel_tango_time2",
            21: "runel_tango_conjunction"}[k]


COURSE_MENUS = [
    ("challenge (nouns)", 15, noun_file),
    ("sparring (verbs)", 21, verb_file),
    ("street (talk)", 6, lambda k: "runel_tango_talk"),
]

# The dictionary's reading order; the Spanish display skips the marked lists.
SPANISH_SKIPS = ["runel_tango_kosoado", "runel_tango_kazu1", "runel_tango_kazu2", "runel_tango_kazu3",
                 "runel_tango_kazu4", "runel_tango_calendar1", "runel_tango_calendar2",
                 "runel_tango_time1", "runel_tango_time2", "runel_tango_adjective",
                 "runel_tango_conjunction"]


def dictionary_files(spanish):
    files = NOUN_FILES + ["runel_tango", "runel_tango_verb", "runel_tango_adjective"]
    if not spanish:
        files += SPANISH_SKIPS
    return files + ["runel_tango_talk"]


# Display languages: (name, meaning key, reading key, Spanish reading order).
LANGUAGES = [
    ("Japanese", "Imi", "Kana", False),
    ("English", "English", "Roma", False),
    ("French", "French", "Roma", False),
    ("Spanish", "Spanish", "Roma", True),
]
# Lists a Spanish display reads: its dictionary's, which are also all its course menus'.
SPANISH_READ = set(dictionary_files(True))

GENRES = ["SANSU", "KOKUGO", "EIGO", "KANKOKU", "SYAKAI", "SEIKATU", "RIKA", "ASOBI"]
CATALOGUE_KEYS = [("No", int), ("iconpath", str), ("title_ja", str), ("title_en", str),
                  ("info_ja", str), ("info_en", str), ("genre", str), ("pc", str), ("type", str),
                  ("ios", str), ("android", str), ("amazon", str), ("sale", str)]
LINK_KEYS = ["AppStorePrefix", "GooglePlayPrefix", "AmazonPrefix_ja", "AmazonPrefix", "SamsungPrefix",
             "SitePrefix"]
SAFE_ID = re.compile(r"^[A-Za-z0-9._-]+$")

KATAKANA = re.compile(r"^[\u30A1-\u30FA\u30FC\u31F0-\u31FF\u309A ?!]+$")
LATIN = re.compile(r"^[a-z' ?!/-]+$")


def is_int(v):
    return isinstance(v, int) and not isinstance(v, bool)


class Report:
    def __init__(self):
        self.errors = []
        self.warnings = []

    def error(self, where, message):
        self.errors.append(f"{where}: {message}")

    def warn(self, where, message):
        self.warnings.append(f"{where}: {message}")


def where_of(name, index, element):
    label = f"{name}: element {index}"
    if isinstance(element, dict) and "No" in element:
        label += f" (No {element['No']})"
    return label


def load_array(report, directory, name, required=True):
    """The root array of a plist, or None (reported) when it is missing or malformed."""
    path = os.path.join(directory, name)
    if not os.path.exists(path):
        if required:
            report.error(name, "file is missing")
        return None
    try:
        with open(path, "rb") as f:
            value = plistlib.load(f)
    except Exception as exc:  # a broken file must be named, whatever the parser says
        report.error(name, f"not a readable property list ({exc})")
        return None
    if not isinstance(value, list):
        report.error(name, "root is not an array")
        return None
    good = []
    for i, element in enumerate(value):
        if not isinstance(element, dict):
            report.error(f"{name}: element {i}", "is not a dictionary")
        else:
            good.append((i, element))
    return good


def check_keys(report, where, element, keys):
    """keys: list of (key, type). Returns True when every key is present and typed."""
    ok = True
    for key, kind in keys:
        if key not in element:
            report.error(where, f"key \"{key}\" is missing")
            ok = False
        elif kind is int and not is_int(element[key]):
            report.error(where, f"key \"{key}\" must be an integer, found {element[key]!r}")
            ok = False
        elif kind is str and not isinstance(element[key], str):
            report.error(where, f"key \"{key}\" must be a string, found {element[key]!r}")
            ok = False
    return ok


def check_kana(report, where, key, text, allow_empty=False):
    if text == "" and allow_empty:
        return
    if not KATAKANA.match(text):
        bad = "".join(sorted({c for c in text if not KATAKANA.match(c)})) or "(empty)"
        report.error(where, f"key \"{key}\" is not a katakana reading: {text!r} (offending: {bad!r})")


def check_latin(report, where, key, text, allow_empty=False):
    if text == "" and allow_empty:
        return
    if not LATIN.match(text):
        bad = "".join(sorted({c for c in text if not LATIN.match(c)})) or "(empty)"
        report.error(where, f"key \"{key}\" is not a lower-case Latin reading: {text!r} (offending: {bad!r})")


# ---------------------------------------------------------------- letter tables

MOJI_KEYS = [("No", int), ("Runel", str), ("Kana", str), ("Roma", str), ("Sno", int), ("Bno", int),
             ("Sno2", int)]
HANGIRI_KEYS = [("MojiNum", int), ("Runel", str), ("Kana", str), ("Roma", str), ("No", int),
                ("Sno", int), ("Bno", int)]
TRAINING_KEYS = [("No", int), ("Page", int), ("x", int), ("y", int), ("Sno", int), ("Bno", int),
                 ("Runel", str), ("Roma", str), ("Kana", str), ("YomiNum", int)]


def check_moji(report, directory):
    name = "runel_moji.plist"
    elements = load_array(report, directory, name)
    by_num, by_text = {}, {}
    if elements is None:
        return by_num, by_text
    for i, e in elements:
        where = where_of(name, i, e)
        if not check_keys(report, where, e, MOJI_KEYS):
            continue
        if e["No"] in by_num:
            report.error(where, f"key \"No\" {e['No']} repeats element {by_num[e['No']][0]}")
        if e["Runel"] in by_text:
            report.error(where, f"key \"Runel\" {e['Runel']!r} repeats element {by_text[e['Runel']][0]}")
        by_num.setdefault(e["No"], (i, e))
        by_text.setdefault(e["Runel"], (i, e))
        text = e["Runel"]
        if len(text) != 1:
            report.error(where, f"key \"Runel\" must be one character, found {text!r}")
        if not (0 <= e["Sno"] <= 19 and 0 <= e["Bno"] <= 21 and 0 <= e["Sno2"] <= 27):
            report.error(where, "parts out of range (\"Sno\" 0-19, \"Bno\" 0-21, \"Sno2\" 0-27)")
        if text == " " or e["No"] == BLANK_NUM:
            if not (text == " " and e["No"] == BLANK_NUM and e["Kana"] == "" and e["Roma"] == ""
                    and e["Sno"] == e["Bno"] == e["Sno2"] == 0):
                report.error(where, f"the blank letter must be No {BLANK_NUM}, \" \", empty readings, all parts 0")
            continue
        syllable = len(text) == 1 and 0xAC00 <= ord(text) <= 0xD7A3
        check_kana(report, where, "Kana", e["Kana"], allow_empty=not syllable)
        check_latin(report, where, "Roma", e["Roma"], allow_empty=not syllable)
        if syllable:
            if (e["Sno"], e["Bno"], e["Sno2"]) != hangul.parts(text):
                report.error(where, f"parts (\"Sno\", \"Bno\", \"Sno2\") = ({e['Sno']}, {e['Bno']}, {e['Sno2']}) "
                                    f"do not match {text!r}: expected {hangul.parts(text)}")
    if BLANK_NUM not in by_num:
        report.error(name, f"the blank letter (No {BLANK_NUM}, \" \") is missing")
    return by_num, by_text


def check_hangiri(report, directory, moji_by_num):
    name = "runel_hangiri.plist"
    elements = load_array(report, directory, name)
    out = []
    if elements is None:
        return out
    pictures = {}
    for i, e in elements:
        where = where_of(name, i, e)
        if not check_keys(report, where, e, HANGIRI_KEYS):
            continue
        out.append(e)
        if e["No"] in pictures:
            report.error(where, f"key \"No\" {e['No']} (picture number) repeats element {pictures[e['No']]}")
        pictures.setdefault(e["No"], i)
        if not 1 <= e["No"] <= 999:
            report.error(where, f"key \"No\" {e['No']} does not fit the picture name Moji_hangiri10%03d.png")
        whole = moji_by_num.get(e["MojiNum"])
        if whole is None:
            report.error(where, f"key \"MojiNum\" {e['MojiNum']} is not a letter of runel_moji.plist")
            continue
        w = whole[1]
        for key in ("Runel", "Sno", "Bno", "Kana", "Roma"):
            if w.get(key) != e[key]:
                report.error(where, f"key \"{key}\" {e[key]!r} differs from runel_moji.plist No {e['MojiNum']} "
                                    f"({w.get(key)!r})")
        if w.get("Sno2", 0) != 0:
            report.error(where, f"letter {e['Runel']!r} has a final consonant; split letters have none")
        check_kana(report, where, "Kana", e["Kana"])
        check_latin(report, where, "Roma", e["Roma"])
    return out


def course_letters(a, b, hangiri):
    """(question letters, wrong choices up to question 11) of a training course."""
    questions, wrongs = [], []
    for e in hangiri:
        s, v = e["Sno"], e["Bno"]
        if (a > 0 and s == a) or (b > 0 and v == b):
            if a == 0 or b == 0:
                if (a < 1 or v <= 10) and (b < 1 or s <= 14):
                    questions.append(e)
            elif s >= 15 and v >= 11:
                questions.append(e)
        if a >= 1 and b == 0:
            fits = s == a and v <= 10
        elif b >= 1 and a == 0:
            fits = v == b and s <= 14
        else:
            fits = a >= 1 and b >= 1 and s == a and v >= 11
        if fits:
            wrongs.append(e)
    return questions, wrongs


def check_training(report, directory, hangiri, moji_by_num):
    name = "menuTraining.plist"
    elements = load_array(report, directory, name)
    if elements is None:
        return
    numbers, places = {}, {}
    for i, e in elements:
        where = where_of(name, i, e)
        if not check_keys(report, where, e, TRAINING_KEYS):
            continue
        if e["No"] in numbers:
            report.error(where, f"key \"No\" {e['No']} repeats element {numbers[e['No']]}")
        numbers.setdefault(e["No"], i)
        if not 1 <= e["No"] <= 45:
            report.error(where, f"key \"No\" {e['No']} is outside the 45 training courses")
        if e["Page"] < 1:
            report.error(where, f"key \"Page\" {e['Page']} is below 1: the course is on no page")
        if not 1 <= e["x"] <= 4:
            report.error(where, f"key \"x\" {e['x']} is outside the grid columns 1-4")
        if not 1 <= e["y"] <= 5:
            report.error(where, f"key \"y\" {e['y']} is outside the grid rows 1-5")
        place = (e["Page"], e["x"], e["y"])
        if place in places:
            report.error(where, f"page {place[0]} cell ({place[1]}, {place[2]}) is taken by element {places[place]}")
        places.setdefault(place, i)
        check_latin(report, where, "Roma", e["Roma"])
        check_kana(report, where, "Kana", e["Kana"])
        if e["YomiNum"] not in moji_by_num:
            report.error(where, f"key \"YomiNum\" {e['YomiNum']} is not a letter of runel_moji.plist")
        a, b = e["Sno"], e["Bno"]
        if a <= 0 and b <= 0:
            report.error(where, "sets neither \"Sno\" nor \"Bno\": its questions could never be drawn")
            continue
        questions, wrongs = course_letters(a, b, hangiri)
        if not questions:
            report.error(where, f"no split letter qualifies for a question of \"Sno\" {a}, \"Bno\" {b}")
        if not wrongs:
            report.error(where, f"no split letter fits a wrong choice of \"Sno\" {a}, \"Bno\" {b}")


# ---------------------------------------------------------------- word lists

WORD_KEYS = [("No", int), ("Gno", int), ("Mode", int), ("Runel", str), ("Kana", str), ("Roma", str)]


def meaning_languages(stem):
    """Meaning keys that some display language reads from this file."""
    keys = ["Imi", "English", "French"]
    if stem in SPANISH_READ:
        keys.append("Spanish")
    return keys


def check_words(report, directory, moji_by_text):
    """Returns ({stem: [(index, element)]} of the well-formed words, {stem: groups of any element})."""
    lists, groups = {}, {}
    for stem in WORD_FILES:
        name = stem + ".plist"
        elements = load_array(report, directory, name)
        if elements is None:
            continue
        good, numbers = [], {}
        groups[stem] = {e["Gno"] for _i, e in elements if is_int(e.get("Gno"))}
        for i, e in elements:
            where = where_of(name, i, e)
            ok = check_keys(report, where, e, WORD_KEYS)
            for key in meaning_languages(stem):
                if key not in e:
                    report.error(where, f"key \"{key}\" is missing (meaning for the "
                                        f"{dict(Imi='Japanese').get(key, key)} display)")
                    ok = False
                elif not isinstance(e[key], str) or not e[key].strip():
                    report.error(where, f"key \"{key}\" must be a non-empty string, found {e[key]!r}")
                    ok = False
            if "iL" in e and not is_int(e["iL"]):
                report.error(where, f"key \"iL\" must be an integer, found {e['iL']!r}")
            if not ok:
                continue
            good.append((i, e))
            if e["No"] in numbers:
                report.error(where, f"key \"No\" {e['No']} repeats element {numbers[e['No']]}")
            numbers.setdefault(e["No"], i)
            if e["Mode"] != WORD_FILE_MODE[stem]:
                report.error(where, f"key \"Mode\" is {e['Mode']}, this list's mode is {WORD_FILE_MODE[stem]}")
            text = e["Runel"]
            if not text.strip():
                report.error(where, "key \"Runel\" is empty")
            for key in ("Runel", "Kana", "Roma"):
                for mark in ".,":
                    if mark in e[key]:
                        report.error(where, f"key \"{key}\" holds {mark!r}: {e[key]!r}")
            missing = sorted({c for c in text if c != " " and c not in moji_by_text})
            if missing:
                report.error(where, f"key \"Runel\" {text!r}: {''.join(missing)!r} not in runel_moji.plist")
            check_kana(report, where, "Kana", e["Kana"])
            check_latin(report, where, "Roma", e["Roma"])
            if text != text.strip() or "  " in text:
                report.warn(where, f"key \"Runel\" {text!r} has a leading, trailing or double blank")
            for key in ("Kana", "Roma"):
                if [c for c in text if c in " ?!"] != [c for c in e[key] if c in " ?!"]:
                    report.warn(where, f"key \"{key}\" {e[key]!r} does not follow the blanks, \"?\" and \"!\" "
                                       f"of {text!r}")
        lists[stem] = good
    return lists, groups


def check_course_groups(report, lists, groups):
    shown = {}
    for menu, count, file_of in COURSE_MENUS:
        for k in range(1, count + 1):
            stem = file_of(k)
            shown.setdefault(stem, set()).add(k)
            if stem not in groups:
                continue  # missing file reported already
            if k not in groups[stem]:
                report.error(f"{stem}.plist", f"{menu} course {k} has no word of \"Gno\" {k}")
    for stem, words in lists.items():
        for i, e in words:
            if e["Gno"] not in shown.get(stem, set()):
                report.warn(where_of(stem + ".plist", i, e),
                            f"\"Gno\" {e['Gno']} is no course of this list; only the dictionary shows it")


def check_dictionary_keys(report, lists):
    for language, meaning, reading, spanish in LANGUAGES:
        by_sort, by_store, seen = {}, {}, set()
        for stem in dictionary_files(spanish):
            for i, e in lists.get(stem, []):
                if (stem, i) in seen:  # a list read twice adds nothing twice
                    continue
                seen.add((stem, i))
                if not e["Runel"] or not e[reading]:
                    continue
                origin = (stem, i, e)
                sort_key = f"{e[reading]}{e['Gno']}"
                store_key = e["No"] + e["Gno"] * 10000 + e["Mode"] * 1000000
                for table, key, what in ((by_sort, sort_key, f"sort key {sort_key!r}"),
                                         (by_store, store_key, f"store key {store_key}")):
                    first = table.get(key)
                    if first is None:
                        table[key] = origin
                        continue
                    fs, fi, fe = first
                    report.error(where_of(stem + ".plist", i, e),
                                 f"{language} dictionary: {e['Runel']!r} has the {what} of "
                                 f"{fe['Runel']!r} ({fs}.plist element {fi}); only one of them would be shown")


# ---------------------------------------------------------------- catalogue

def check_catalogue(report, directory, font=None, tables=None):
    name = "dorvapp.plist"
    icon = tables.boxes.get(("catalogue", "icon")) if tables else None
    if font and tables and not icon:
        report.error("boxes.tsv", "no catalogue icon box")
    width = textfit.catalogue_row(report, font, icon) if font and icon else None
    elements = load_array(report, directory, name)
    if elements is None:
        return
    numbers, genres = {}, set()
    for i, e in elements:
        where = where_of(name, i, e)
        if isinstance(e.get("genre"), str):
            genres.add(e["genre"])
        if not check_keys(report, where, e, CATALOGUE_KEYS):
            continue
        if e["No"] in numbers:
            report.error(where, f"key \"No\" {e['No']} repeats element {numbers[e['No']]}")
        numbers.setdefault(e["No"], i)
        if e["genre"] not in GENRES:
            report.error(where, f"key \"genre\" {e['genre']!r} is none of {', '.join(GENRES)}")
        for key in ("iconpath", "ios", "android", "amazon"):
            if not SAFE_ID.match(e[key]):
                report.error(where, f"key \"{key}\" {e[key]!r} must be a plain id (letters, digits, . _ -)")
        if e["type"] == "STAMP":
            if not e["pc"].startswith("https://"):
                report.error(where, f"key \"pc\" of a sticker set must be an https address, found {e['pc']!r}")
        elif not SAFE_ID.match(e["pc"]):
            report.error(where, f"key \"pc\" of an app must be a plain page name, found {e['pc']!r}")
        for key in ("title_ja", "title_en", "info_ja", "info_en"):
            if not e[key].strip():
                report.error(where, f"key \"{key}\" is empty")
        if width:
            textfit.check_catalogue_texts(report, where, e, font, icon, width)
        if e["sale"] not in ("sale", "free"):
            report.warn(where, f"key \"sale\" {e['sale']!r} reads as free")
    for genre in GENRES:
        if genre not in genres:
            report.error(name, f"no entry of genre {genre}")

    path = os.path.join(directory, LINKS_FILE)
    if not os.path.exists(path):
        report.error(LINKS_FILE, "file is missing")
        return
    try:
        with open(path, "rb") as f:
            links = plistlib.load(f)
    except Exception as exc:
        report.error(LINKS_FILE, f"not a readable property list ({exc})")
        return
    if not isinstance(links, dict):
        report.error(LINKS_FILE, "root is not a dictionary")
        return
    for key in LINK_KEYS:
        value = links.get(key)
        if not isinstance(value, str) or not value.startswith("https://"):
            report.error(f"{LINKS_FILE}: key \"{key}\"", f"must be an https address, found {value!r}")


# ---------------------------------------------------------------- lesson facts

# The slide that lists the sound classes of the final consonants ("LETTERS → SOUND" groups).
FINALS_SLIDE = 9
FINAL_GROUP = re.compile(r"((?:[\u3131-\u314E]\s*)+)→\s*([^\s]+)")
# A sentence that calls ㅎ (nearly) silent must say it is the final ㅎ: at the start of a block
# ㅎ is an h (하 ha).
SILENT = {"ja": "消え", "en": "silent", "fr": "muet", "es": "no suena"}
FINAL_WORD = {"ja": "パッチム", "en": "final", "fr": "final", "es": "final"}
# Kana that learners confuse: 의 is two vowels, ウイ; ウィ is 위.
KANA_FACTS = {"의": "ウイ", "위": "ウィ"}
SENTENCE_END = re.compile(r"(?<=[.。!?！？])\s*")


def final_sound(letter):
    """The sound class of a final consonant: its neutralised Latin reading."""
    return hangul.ROMA_FINAL[hangul.FINALS.index(letter) + 1]


def check_final_sounds(report, where, text):
    groups = [(letters.split(), sound) for letters, sound in FINAL_GROUP.findall(text)]
    if len(groups) != 7:
        report.error(where, f"lists {len(groups)} final sounds; Korean finals have 7")
    seen_sounds, seen_letters = {}, set()
    for letters, sound in groups:
        classes = {final_sound(l) for l in letters if l in hangul.FINALS}
        if len(classes) > 1:
            report.error(where, f"{' '.join(letters)} → {sound} puts finals of different sounds "
                         f"({', '.join(sorted(classes))}) in one group")
        if sound in seen_sounds:
            report.error(where, f"{' '.join(letters)} and {' '.join(seen_sounds[sound])} are both written {sound}")
        seen_sounds.setdefault(sound, letters)
        for l in letters:
            if l in seen_letters:
                report.error(where, f"{l} stands in two groups")
            seen_letters.add(l)


def check_silent_h(report, where, lang, text):
    for sentence in SENTENCE_END.split(text.replace("\n", " ")):
        if "ㅎ" in sentence and SILENT[lang] in sentence and FINAL_WORD[lang] not in sentence:
            report.error(where, f"{sentence.strip()!r} says ㅎ is silent without saying it is the final ㅎ "
                         "(an initial ㅎ is h)")


def check_example_readings(report, where, lang, examples, moji_by_text):
    """A one-syllable example reads as the letter table reads that syllable."""
    key = "Kana" if lang == "ja" else "Roma"
    for item in (i for i in examples.split("|") if i):
        big, _, reading = item.partition("=")
        if ">" in big:
            continue
        words = reading.split()
        syllable, said = (words[0], " ".join(words[1:])) if len(words) > 1 else (big, reading)
        letter = moji_by_text.get(syllable, (0, None))[1] if hangul.is_syllable(syllable) else None
        if letter and said != letter[key]:
            report.error(where, f"example {item!r} reads {syllable} {said}; the letter table reads it {letter[key]}")
        if lang == "ja" and syllable in KANA_FACTS and said != KANA_FACTS[syllable]:
            report.error(where, f"example {item!r}: {syllable} is {KANA_FACTS[syllable]} in kana")


def check_lesson_facts(report, tables, moji_by_text):
    for li, lang in enumerate(textfit.LANGS):
        for n in range(1, textfit.SLIDES + 1):
            where = f"slide {n} ({lang})"
            text = tables.texts.get(f"slide.{n}.text", [""] * 4)[li]
            if n == FINALS_SLIDE:
                check_final_sounds(report, where, text)
            check_silent_h(report, where, lang, text)
            check_example_readings(report, where, lang, tables.texts.get(f"slide.{n}.ex", [""] * 4)[li],
                                   moji_by_text)



PACK_DIR = os.path.join(os.path.dirname(HERE), "respack")


def load_font(report, path):
    try:
        return fontmetrics.Font(path)
    except (OSError, fontmetrics.FontError, IndexError) as exc:
        report.error(path, f"the game's font cannot be read ({exc})")
        return None


def validate(directory, pack=PACK_DIR, font_path=fontmetrics.DEFAULT_FONT):
    report = Report()
    font = load_font(report, font_path) if font_path else None
    moji_by_num, moji_by_text = check_moji(report, directory)
    hangiri = check_hangiri(report, directory, moji_by_num)
    check_training(report, directory, hangiri, moji_by_num)
    lists, groups = check_words(report, directory, moji_by_text)
    check_course_groups(report, lists, groups)
    check_dictionary_keys(report, lists)
    tables = None
    if font and pack:
        try:
            tables = textfit.PackTables(pack)
        except (OSError, ValueError, IndexError) as exc:
            report.error(pack, f"the picture tables cannot be read ({exc})")
    check_catalogue(report, directory, font, tables)
    if tables:
        textfit.check_slides(report, tables, font)
        textfit.check_privacy(report, tables, font)
        textfit.check_toggles(report, tables, font)
        textfit.check_rules(report, tables)
    if pack:
        try:
            facts = tables or textfit.PackTables(pack)
        except (OSError, ValueError, IndexError):
            facts = None
        if facts:
            check_lesson_facts(report, facts, moji_by_text)
    return report


def main(argv=None):
    import argparse
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("directory", nargs="?", default=RESOURCE_DIR)
    parser.add_argument("--pack", default=PACK_DIR, help="folder of texts.tsv, boxes.tsv and pictures.tsv")
    parser.add_argument("--font", default=fontmetrics.DEFAULT_FONT, help="the game's font (a .ttc or .ttf)")
    args = parser.parse_args(sys.argv[1:] if argv is None else argv)
    directory = args.directory
    report = validate(directory, args.pack, args.font)
    for w in report.warnings:
        print(f"warning: {w}")
    for e in report.errors:
        print(f"error: {e}")
    print(f"{len(report.errors)} errors, {len(report.warnings)} warnings in {directory}")
    return 1 if report.errors else 0


if __name__ == "__main__":
    sys.exit(main())
