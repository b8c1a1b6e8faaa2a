"""Tests of the content generators and of the validator on small broken fixtures."""

import os
import plistlib
import shutil
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

import hangul  # noqa: E402
import make_catalogue  # noqa: E402
import make_letters  # noqa: E402
import make_words  # noqa: E402
import textfit  # noqa: E402
import validate_content as vc  # noqa: E402
from content_common import WORD_FILE_MODE, WORD_FILES, write_plist  # noqa: E402


class ReadingTest(unittest.TestCase):
    def test_single_syllable_readings(self):
        cases = [("각", "gak", "カㇰ"), ("산", "san", "サン"), ("말", "mal", "マㇽ"), ("밤", "bam", "パㇺ"),
                 ("밥", "bap", "パㇷ゚"), ("강", "gang", "カン"), ("값", "gap", "カㇷ゚"), ("의", "ui", "ウイ"), ("위", "wi", "ウィ"),
                 ("닭", "dak", "タㇰ"), ("까", "kka", "ッカ"), ("희", "hui", "ヒ"), ("좋", "jot", "チョッ"),
                 ("아", "a", "ア"), ("쥐", "jwi", "チュィ")]
        for ch, roma, kana in cases:
            with self.subTest(ch=ch):
                self.assertEqual(hangul.roma(ch), roma)
                self.assertEqual(hangul.kana(ch), kana)

    def test_part_numbers(self):
        self.assertEqual(hangul.parts("가"), (1, 1, 0))
        self.assertEqual(hangul.parts("힣"), (14, 10, 27))
        self.assertEqual(hangul.parts("쯰"), (19, 21, 0))
        self.assertEqual(hangul.parts("꽤"), (15, 16, 0))
        self.assertEqual(hangul.parts("앉"), (8, 1, 5))


class LetterTableTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.letters, cls.problems = make_letters.build_moji([("t", "뷁 가?"), ("u", "A")])
        cls.hangiri = make_letters.build_hangiri(cls.letters)
        cls.training = make_letters.build_training(cls.letters)

    def test_numbering(self):
        by_num = {e["No"]: e for e in self.letters}
        self.assertEqual(by_num[1]["Runel"], "가")
        self.assertEqual(by_num[2350]["Runel"], "힝")
        self.assertEqual(by_num[2351], {"No": 2351, "Runel": " ", "Kana": "", "Roma": "", "Sno": 0, "Bno": 0,
                                        "Sno2": 0})
        self.assertEqual([by_num[2352]["Runel"], by_num[2353]["Runel"]], ["?", "!"])
        self.assertEqual(sorted(by_num), list(range(1, len(self.letters) + 1)))
        # 50 open syllables after the symbols, then the word letter the common set lacks.
        self.assertEqual(by_num[2404]["Runel"], "뷁")
        self.assertEqual(len(self.letters), 2404)
        self.assertIn("땨", [by_num[n]["Runel"] for n in range(2354, 2404)])
        self.assertEqual(len(self.problems), 1)
        self.assertIn("'A'", self.problems[0])

    def test_split_letters(self):
        self.assertEqual(len(self.hangiri), 399)
        self.assertEqual([e["No"] for e in self.hangiri], list(range(1, 400)))
        self.assertEqual([(e["Sno"], e["Bno"]) for e in self.hangiri[:2]], [(1, 1), (1, 2)])
        self.assertEqual(self.hangiri[-1]["Runel"], "쯰")
        by_num = {e["No"]: e for e in self.letters}
        for e in self.hangiri:
            self.assertEqual(by_num[e["MojiNum"]]["Runel"], e["Runel"])

    def test_courses_fill_the_grid(self):
        self.assertEqual([c["No"] for c in self.training], list(range(1, 46)))
        places = {(c["Page"], c["x"], c["y"]) for c in self.training}
        self.assertEqual(len(places), 45)
        kinds = [(c["Sno"] > 0, c["Bno"] > 0) for c in self.training]
        self.assertEqual(kinds.count((True, False)), 19)
        self.assertEqual(kinds.count((False, True)), 21)
        self.assertEqual(kinds.count((True, True)), 5)

    def test_course_letter_counts(self):
        counts = {}
        for c in self.training:
            questions, wrongs = vc.course_letters(c["Sno"], c["Bno"], self.hangiri)
            counts[c["No"]] = len(questions)
            self.assertTrue(wrongs, c)
        self.assertEqual(counts[1], 10)   # consonant: with the 10 basic vowels
        self.assertEqual(counts[20], 14)  # vowel: with the 14 basic consonants
        self.assertEqual(counts[41], 15)  # ㄲ with 11 compound vowels + 4 other tense with ㅐ


class WordSourceTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.dir)

    def write(self, name, text):
        path = os.path.join(self.dir, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def test_converts_rows_in_order_with_the_file_mode(self):
        path = self.write("runel_tango_verb.tsv",
                          "No\tGno\tRunel\tImi\tEnglish\tFrench\tSpanish\tKana\tRoma\n"
                          "2\t1\t가다\t行く\tto go\taller\tir\tカダ\tgada\n"
                          "1\t1\t오다\t来る\tto come\tvenir\tvenir\tオダ\toda\n")
        words, errors = make_words.words_from_tsv(path)
        self.assertEqual(errors, [])
        self.assertEqual([w["No"] for w in words], [2, 1])
        self.assertEqual(words[0]["Mode"], 4)
        self.assertNotIn("iL", words[0])

    def test_reports_line_of_a_bad_row(self):
        path = self.write("runel_tango_talk.tsv",
                          "No\tGno\tRunel\tImi\tEnglish\tFrench\tSpanish\tKana\tRoma\n"
                          "x\t1\t네\tはい\tyes\toui\tsí\tネ\tne\n"
                          "2\t1\t네\tはい\n")
        _words, errors = make_words.words_from_tsv(path)
        self.assertEqual(len(errors), 2)
        self.assertIn("runel_tango_talk.tsv:2: \"No\" is not an integer", errors[0])
        self.assertIn("runel_tango_talk.tsv:3: 4 fields", errors[1])

    def test_rejects_unknown_list_and_bad_header(self):
        _w, errors = make_words.words_from_tsv(self.write("words.tsv", "No\n"))
        self.assertIn("not a word-list name", errors[0])
        _w, errors = make_words.words_from_tsv(self.write("runel_tango.tsv", "No\tGno\n"))
        self.assertIn("runel_tango.tsv:1: header", errors[0])


def fixture_words():
    """One word per course group, each list's words in its own syllables."""
    groups = {}
    for _menu, count, file_of in vc.COURSE_MENUS:
        for k in range(1, count + 1):
            groups.setdefault(file_of(k), []).append(k)
    lists = {}
    for f, stem in enumerate(WORD_FILES):
        words = []
        for n, g in enumerate(groups[stem], start=1):
            text = hangul.open_syllable(f % 19 + 1, n % 21 + 1) + "리"
            words.append({"No": n, "Gno": g, "Mode": WORD_FILE_MODE[stem], "Runel": text,
                          "Imi": "意味", "English": "meaning", "French": "sens", "Spanish": "sentido",
                          "Kana": "".join(hangul.kana(c) for c in text),
                          "Roma": "".join(hangul.roma(c) for c in text)})
        lists[stem] = words
    return lists


class ValidatorTest(unittest.TestCase):
    """Each case breaks one thing of a small valid resource folder."""

    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.dir)
        letters, _ = make_letters.build_moji([])
        self.files = {
            "runel_moji.plist": letters,
            "runel_hangiri.plist": make_letters.build_hangiri(letters),
            "menuTraining.plist": make_letters.build_training(letters),
            "dorvapp.plist": make_catalogue.build_catalogue(),
            "deploy_links.plist": dict(make_catalogue.LINKS),
        }
        for stem, words in fixture_words().items():
            self.files[stem + ".plist"] = words

    def errors(self):
        for name, value in self.files.items():
            write_plist(os.path.join(self.dir, name), value)
        return vc.validate(self.dir).errors

    def assertOnlyError(self, *fragments):
        errors = self.errors()
        self.assertEqual(len(errors), 1, errors)
        for fragment in fragments:
            self.assertIn(fragment, errors[0])

    def test_valid_folder_passes(self):
        self.assertEqual(self.errors(), [])

    def test_missing_key_names_file_element_and_key(self):
        del self.files["runel_tango_hito.plist"][0]["Kana"]
        self.assertOnlyError("runel_tango_hito.plist: element 0 (No 1)", "key \"Kana\" is missing")

    def test_meaning_needed_per_display_language(self):
        del self.files["runel_tango_verb.plist"][0]["Spanish"]
        self.assertOnlyError("runel_tango_verb.plist: element 0", "\"Spanish\" is missing")

    def test_spanish_meaning_not_needed_where_no_spanish_display_reads(self):
        del self.files["runel_tango_kazu1.plist"][0]["Spanish"]
        self.assertEqual(self.errors(), [])

    def test_wrong_types(self):
        self.files["runel_moji.plist"][5]["Sno"] = "1"
        self.files["menuTraining.plist"][0]["x"] = 1.0
        errors = self.errors()
        self.assertTrue(any("runel_moji.plist: element 5 (No 6): key \"Sno\" must be an integer" in e
                            for e in errors), errors)
        self.assertTrue(any("menuTraining.plist: element 0 (No 1): key \"x\" must be an integer" in e
                            for e in errors), errors)

    def test_letter_missing_from_whole_letter_table(self):
        word = self.files["runel_tango_talk.plist"][0]
        word["Runel"] += " 뷁?"
        self.assertOnlyError("runel_tango_talk.plist: element 0", "'뷁' not in runel_moji.plist")

    def test_dot_and_comma(self):
        self.files["runel_tango_talk.plist"][1]["Runel"] += "."
        self.files["runel_tango_talk.plist"][2]["Roma"] += ","
        errors = self.errors()
        self.assertTrue(any("element 1" in e and "\"Runel\" holds '.'" in e for e in errors), errors)
        self.assertTrue(any("element 2" in e and "\"Roma\" holds ','" in e for e in errors), errors)

    def test_readings_must_be_katakana_and_lower_case(self):
        self.files["runel_tango.plist"][0]["Kana"] = "かり"
        self.files["runel_tango.plist"][1]["Roma"] = "Nari"
        errors = self.errors()
        self.assertEqual(len(errors), 2, errors)
        self.assertIn("\"Kana\" is not a katakana reading: 'かり'", errors[0])
        self.assertIn("\"Roma\" is not a lower-case Latin reading: 'Nari' (offending: 'N')", errors[1])

    def test_split_letter_differs_from_whole_letter(self):
        self.files["runel_hangiri.plist"][3]["Bno"] = 5
        self.files["runel_hangiri.plist"][7]["MojiNum"] = 9999
        errors = self.errors()
        self.assertTrue(any("runel_hangiri.plist: element 3 (No 4): key \"Bno\" 5 differs" in e
                            for e in errors), errors)
        self.assertTrue(any("element 7 (No 8): key \"MojiNum\" 9999 is not a letter" in e for e in errors), errors)

    def test_course_group_without_words(self):
        words = self.files["runel_tango_adjective.plist"]
        self.files["runel_tango_adjective.plist"] = [w for w in words if w["Gno"] != 20]
        self.assertOnlyError("runel_tango_adjective.plist", "sparring (verbs) course 20 has no word")

    def test_training_course_without_letters(self):
        courses = self.files["menuTraining.plist"]
        courses[0]["Sno"] = 0
        courses[1]["Sno"], courses[1]["Bno"] = 2, 3   # both set, but no tense consonant or compound vowel
        self.files["runel_hangiri.plist"] = [e for e in self.files["runel_hangiri.plist"] if e["Bno"] != 21]
        errors = self.errors()
        self.assertEqual(len(errors), 4, errors)
        self.assertIn("element 0 (No 1): sets neither", errors[0])
        self.assertIn("element 1 (No 2): no split letter qualifies for a question", errors[1])
        self.assertIn("element 39 (No 40): no split letter qualifies", errors[2])
        self.assertIn("element 39 (No 40): no split letter fits a wrong choice", errors[3])

    def test_training_grid_and_numbers(self):
        courses = self.files["menuTraining.plist"]
        courses[1]["Page"], courses[1]["x"], courses[1]["y"] = courses[0]["Page"], courses[0]["x"], courses[0]["y"]
        courses[2]["y"] = 6
        courses[3]["No"] = 1
        errors = self.errors()
        self.assertEqual(len(errors), 3, errors)
        self.assertIn("is taken by element 0", errors[0])
        self.assertIn("key \"y\" 6 is outside", errors[1])
        self.assertIn("key \"No\" 1 repeats element 0", errors[2])

    def test_sort_key_collision_across_lists(self):
        noun = self.files["runel_tango.plist"][0]
        verb = self.files["runel_tango_verb.plist"][0]
        self.assertEqual(noun["Gno"], verb["Gno"])
        verb["Roma"] = noun["Roma"]   # same Latin reading, different kana
        errors = self.errors()
        self.assertEqual(len(errors), 3, errors)  # English, French, Spanish
        for language, error in zip(["English", "French", "Spanish"], errors):
            self.assertIn(f"runel_tango_verb.plist: element 0 (No 1): {language} dictionary", error)
            self.assertIn("runel_tango.plist element 0", error)

    def test_collision_only_where_the_language_reads_the_list(self):
        noun = self.files["runel_tango.plist"][0]
        number = dict(self.files["runel_tango_kazu1.plist"][0], No=99, Gno=noun["Gno"])
        self.files["runel_tango_kazu1.plist"].append(number)
        number["Kana"], number["Roma"] = noun["Kana"], noun["Roma"]
        errors = self.errors()
        languages = sorted(e.split(": ")[2].split()[0] for e in errors if "dictionary" in e)
        self.assertEqual(languages, ["English", "French", "Japanese"])  # Spanish skips the number lists

    def test_repeated_number_in_a_list(self):
        self.files["runel_tango_house.plist"].append(dict(self.files["runel_tango_house.plist"][0],
                                                          Roma="other", Kana="オザー"))
        errors = self.errors()
        self.assertTrue(any("runel_tango_house.plist: element 1 (No 1): key \"No\" 1 repeats element 0" in e
                            for e in errors), errors)

    def test_reading_that_loses_a_blank_is_a_warning(self):
        word = self.files["runel_tango_talk.plist"][0]
        word["Runel"] += " 가?"
        word["Kana"] += "カ?"
        word["Roma"] += " ga?"
        self.assertEqual(self.errors(), [])
        warnings = vc.validate(self.dir).warnings
        self.assertEqual(len(warnings), 1, warnings)
        self.assertIn("runel_tango_talk.plist: element 0 (No 1): key \"Kana\"", warnings[0])

    def test_wrong_mode(self):
        self.files["runel_tango_talk.plist"][0]["Mode"] = 1
        errors = self.errors()
        self.assertIn("runel_tango_talk.plist: element 0 (No 1): key \"Mode\" is 1, this list's mode is 5", errors[0])
        # ... and its dictionary key now meets the first noun's, in every language.
        self.assertEqual(len(errors), 5, errors)
        self.assertTrue(all("store key 1010001" in e for e in errors[1:]), errors)

    def test_broken_and_missing_files(self):
        del self.files["runel_tango_time2.plist"]
        self.errors()
        with open(os.path.join(self.dir, "runel_tango_time1.plist"), "wb") as f:
            f.write(b"<plist><array><dict><key>No</key>")
        with open(os.path.join(self.dir, "dorvapp.plist"), "wb") as f:
            f.write(plistlib.dumps({"No": 1}))
        errors = vc.validate(self.dir).errors
        self.assertTrue(any(e.startswith("runel_tango_time1.plist: not a readable property list") for e in errors))
        self.assertIn("runel_tango_time2.plist: file is missing", errors)
        self.assertIn("dorvapp.plist: root is not an array", errors)

    def test_catalogue(self):
        apps = self.files["dorvapp.plist"]
        apps[2]["genre"] = "MATH"       # the only SANSU entry
        del apps[3]["info_en"]
        apps[4]["pc"] = "../x"
        self.files["deploy_links.plist"]["SitePrefix"] = "http://plain.example.com/"
        errors = self.errors()
        self.assertEqual(len(errors), 5, errors)
        self.assertIn("dorvapp.plist: element 2 (No 3): key \"genre\" 'MATH'", errors[0])
        self.assertIn("element 3 (No 4): key \"info_en\" is missing", errors[1])
        self.assertIn("element 4 (No 5): key \"pc\" of an app must be a plain page name", errors[2])
        self.assertIn("dorvapp.plist: no entry of genre SANSU", errors[3])
        self.assertIn("deploy_links.plist: key \"SitePrefix\"", errors[4])


class TextFitTest(unittest.TestCase):
    """The picture texts measured with the game's font: each case breaks one text or box."""

    @classmethod
    def setUpClass(cls):
        cls.font = vc.load_font(vc.Report(), vc.fontmetrics.DEFAULT_FONT)
        if cls.font is None:
            raise unittest.SkipTest("the game's font is not installed")

    def setUp(self):
        self.tables = textfit.PackTables(vc.PACK_DIR)
        self.report = vc.Report()

    def check(self):
        textfit.check_slides(self.report, self.tables, self.font)
        textfit.check_privacy(self.report, self.tables, self.font)
        return self.report.errors

    def test_committed_tables_fit(self):
        self.assertEqual(self.check(), [])

    def test_slide_line_too_wide_missing_text_and_wrong_script(self):
        texts = self.tables.texts
        texts["slide.2.text"][1] += " and one more long clause"
        texts["slide.5.head"][2] = ""
        texts["slide.4.ex"][0] = texts["slide.4.ex"][0].replace("ア", "a")
        texts["slide.6.ex"][3] = "가=ga|나=na|머=meo"  # one example fewer than the other languages
        texts["slide.title"][3] = ""
        errors = self.check()
        self.assertEqual(len(errors), 5, errors)
        self.assertIn("slide show title (es): the text \"slide.title\"", errors.pop(0))
        self.assertIn("slide 2 (en) text: line", errors[0])
        self.assertIn("its box 480", errors[0])
        self.assertIn("slide 4 (ja): example 'ㅏ=아 a': the reading is not in kana", errors[1])
        self.assertIn("slide 5 (fr): text \"slide.5.head\" is missing", errors[2])
        self.assertIn("slide 6 (es): the Korean examples differ", errors[3])

    def test_toggle_labels_fit_at_the_smallest_size_and_rules_start_with_a_capital(self):
        self.tables.texts["imi.0"][3] = "SIGNIFICADO SÍ"
        self.tables.texts["imi.3"][2] = "PRONONC.\nNON\nNON\nNON"
        self.tables.texts["rule.street"][1] = "Rules: punch the words\nof the phrase."
        textfit.check_toggles(self.report, self.tables, self.font)
        textfit.check_rules(self.report, self.tables)
        errors = self.report.errors
        self.assertEqual(len(errors), 3, errors)
        self.assertIn("Btn_Imi_TangoList_es0000 (imi.0, es): label line 'SIGNIFICADO SÍ' is", errors[0])
        self.assertIn("Btn_Imi_TangoList_fr0003 (imi.3, fr): 4 label lines do not fit", errors[1])
        self.assertEqual("text 'rule.street' (en): the rule under the heading 'Rules' must start with a capital", errors[2])

    def test_too_many_lines_for_the_box(self):
        self.tables.texts["slide.9.text"][0] += "\nもう1行\nもう1行"
        self.assertEqual(self.check(), ["slide 9 (ja): the text has 6 lines; its box holds 5"])

    def test_privacy_picture_made_to_the_text(self):
        self.tables.pictures["Msg_PrivacyPolicy0002.png"]["h"] = 2400
        self.assertEqual(self.check(), ["privacy policy (en): the text is 1301 high, the picture 2400: make them match"])

    def test_catalogue_rows(self):
        icon = dict(self.tables.boxes[("catalogue", "icon")])
        width = textfit.catalogue_row(self.report, self.font, icon)
        entry = {"info_ja": "ハングルの文字をかるたで覚えよう", "info_en": "one\ntwo\nthree", "title_ja": "t",
                 "title_en": "t"}
        textfit.check_catalogue_texts(self.report, "entry", entry, self.font, icon, width)
        self.assertEqual(len(self.report.errors), 2, self.report.errors)
        self.assertIn("entry: key \"info_ja\": line", self.report.errors[0])
        self.assertIn("key \"info_en\" has 3 lines; a row holds 2", self.report.errors[1])
        icon["h"] = 120
        textfit.catalogue_row(self.report, self.font, icon)
        self.assertIn("into the badges of the row above", self.report.errors[-1])


class LessonFactsTest(unittest.TestCase):
    """The facts the reading slides teach, checked against the letter table: each case breaks one."""

    @classmethod
    def setUpClass(cls):
        report = vc.Report()
        cls.moji = vc.check_moji(report, vc.RESOURCE_DIR)[1]

    def setUp(self):
        self.tables = textfit.PackTables(vc.PACK_DIR)
        self.report = vc.Report()

    def check(self):
        vc.check_lesson_facts(self.report, self.tables, self.moji)
        return self.report.errors

    def test_committed_slides_hold(self):
        self.assertEqual(self.check(), [])

    def test_final_sounds_seven_and_distinct(self):
        texts = self.tables.texts["slide.9.text"]
        texts[0] = texts[0].replace("ㄴ → ン(n)   ㅇ → ン(ng)", "ㄴ ㅇ → ン")
        texts[1] = texts[1].replace("ㅂ ㅍ → p", "ㅂ ㅍ → k")
        texts[2] = texts[2].replace("ㄹ → l", "ㄹ ㄴ → l")
        errors = self.check()
        self.assertEqual(errors, [
            "slide 9 (ja): lists 6 final sounds; Korean finals have 7",
            "slide 9 (ja): ㄴ ㅇ → ン puts finals of different sounds (n, ng) in one group",
            "slide 9 (en): ㅂ ㅍ and ㄱ ㅋ ㄲ are both written k",
            "slide 9 (fr): ㄹ ㄴ → l puts finals of different sounds (l, n) in one group",
            "slide 9 (fr): ㄴ stands in two groups"])

    def test_silent_h_is_the_final_one(self):
        cases = [("ja", "ㅎは母音の前でほぼ消えます。"), ("en", "ㅎ before a vowel is\nalmost silent."),
                 ("fr", "ㅎ devant une voyelle\nest presque muet."), ("es", "ㅎ ante vocal casi\nno suena.")]
        for li, (lang, sentence) in enumerate(cases):
            with self.subTest(lang=lang):
                self.setUp()
                self.tables.texts["slide.14.text"][li] = sentence
                errors = self.check()
                self.assertEqual(len(errors), 1, errors)
                self.assertIn(f"slide 14 ({lang}): ", errors[0])
                self.assertIn("without saying it is the final ㅎ", errors[0])

    def test_example_readings_follow_the_letter_table(self):
        ex = self.tables.texts["slide.12.ex"]
        ex[0] = ex[0].replace("의 ウイ", "의 ウィ")
        ex[3] = ex[3].replace("워 wo", "워 weo")
        self.tables.texts["slide.8.ex"][1] = self.tables.texts["slide.8.ex"][1].replace("bap", "bab")
        errors = self.check()
        self.assertEqual(errors, [
            "slide 12 (ja): example 'ㅢ=의 ウィ' reads 의 ウィ; the letter table reads it ウイ",
            "slide 12 (ja): example 'ㅢ=의 ウィ': 의 is ウイ in kana",
            "slide 8 (en): example '밥=bab' reads 밥 bab; the letter table reads it bap",
            "slide 12 (es): example 'ㅝ=워 weo' reads 워 weo; the letter table reads it wo"])


if __name__ == "__main__":
    unittest.main()
