"""Hangul syllable parts, numbering and single-syllable readings.

Numbering of letter parts used by every table:
  Sno  1-14 basic consonants  ㄱ ㄴ ㄷ ㄹ ㅁ ㅂ ㅅ ㅇ ㅈ ㅊ ㅋ ㅌ ㅍ ㅎ
       15-19 tense consonants ㄲ ㄸ ㅃ ㅆ ㅉ
  Bno  1-10 basic vowels      ㅏ ㅑ ㅓ ㅕ ㅗ ㅛ ㅜ ㅠ ㅡ ㅣ
       11-21 compound vowels  ㅐ ㅒ ㅔ ㅖ ㅘ ㅙ ㅚ ㅝ ㅞ ㅟ ㅢ
  Sno2 0 none, else 1-27 the final consonant in the standard (Unicode) order
       ㄱ ㄲ ㄳ ㄴ ㄵ ㄶ ㄷ ㄹ ㄺ ㄻ ㄼ ㄽ ㄾ ㄿ ㅀ ㅁ ㅂ ㅄ ㅅ ㅆ ㅇ ㅈ ㅊ ㅋ ㅌ ㅍ ㅎ

Latin reading ("Roma"): Revised Romanization of the syllable said on its own,
lower case. Initials g kk n d tt r m b pp s ss (silent) j jj ch k t p h;
vowels a ae ya yae eo e yeo ye o wa wae oe yo u wo we wi yu eu ui i;
finals take their neutralised sound: k (ㄱ ㄲ ㄳ ㄺ ㅋ), n (ㄴ ㄵ ㄶ),
t (ㄷ ㅅ ㅆ ㅈ ㅊ ㅌ ㅎ), l (ㄹ ㄼ ㄽ ㄾ ㅀ), m (ㅁ ㄻ), p (ㅂ ㅄ ㄿ ㅍ), ng (ㅇ).
So 각 gak, 밥 bap, 값 gap, 닭 dak, 의 ui.

Kana reading ("Kana"): the syllable said on its own, as Japanese textbooks
of Korean write it.
  * Initial consonant: the plain and the aspirated consonant share one
    unvoiced kana row (ㄱ ㅋ カ, ㄷ ㅌ タ, ㅂ ㅍ パ, ㅈ ㅊ チャ); a tense
    consonant is the plain row with a leading ッ (까 ッカ, 싸 ッサ).
  * Vowel: ㅏ a, ㅐ ㅔ e, ㅑ ya, ㅒ ㅖ ye, ㅓ ㅗ o, ㅕ ㅛ yo, ㅜ ㅡ u,
    ㅠ yu, ㅣ i, ㅘ wa, ㅙ ㅚ ㅞ we, ㅝ wo, ㅟ wi; ㅢ is u-i after the silent
    ㅇ (의 ウイ, two vowels, unlike 위 ウィ) and i after any other consonant
    (희 ヒ), as it is spoken.
    The kana for each consonant and sound is in KANA_ROWS below.
  * Final consonant, a small kana after the syllable:
      ㇰ  ㄱ ㄲ ㄳ ㄺ ㅋ          ン  ㄴ ㄵ ㄶ ㅇ
      ッ  ㄷ ㅅ ㅆ ㅈ ㅊ ㅌ ㅎ    ㇽ  ㄹ ㄼ ㄽ ㄾ ㅀ
      ㇺ  ㅁ ㄻ                  ㇷ゚ ㅂ ㅄ ㄿ ㅍ
    So 각 カㇰ, 산 サン, 말 マㇽ, 밤 パㇺ, 밥 パㇷ゚, 강 カン.
"""

import unicodedata

SYLLABLE_FIRST = 0xAC00
SYLLABLE_LAST = 0xD7A3

# Unicode order of the 19 initials, 21 vowels and 27 finals.
INITIALS = "ㄱㄲㄴㄷㄸㄹㅁㅂㅃㅅㅆㅇㅈㅉㅊㅋㅌㅍㅎ"
VOWELS = "ㅏㅐㅑㅒㅓㅔㅕㅖㅗㅘㅙㅚㅛㅜㅝㅞㅟㅠㅡㅢㅣ"
FINALS = "ㄱㄲㄳㄴㄵㄶㄷㄹㄺㄻㄼㄽㄾㄿㅀㅁㅂㅄㅅㅆㅇㅈㅊㅋㅌㅍㅎ"

SNO_ORDER = "ㄱㄴㄷㄹㅁㅂㅅㅇㅈㅊㅋㅌㅍㅎㄲㄸㅃㅆㅉ"
BNO_ORDER = "ㅏㅑㅓㅕㅗㅛㅜㅠㅡㅣㅐㅒㅔㅖㅘㅙㅚㅝㅞㅟㅢ"

ROMA_INITIAL = ["g", "kk", "n", "d", "tt", "r", "m", "b", "pp", "s", "ss", "", "j", "jj",
                "ch", "k", "t", "p", "h"]
ROMA_VOWEL = ["a", "ae", "ya", "yae", "eo", "e", "yeo", "ye", "o", "wa", "wae", "oe", "yo",
              "u", "wo", "we", "wi", "yu", "eu", "ui", "i"]
ROMA_FINAL = ["", "k", "k", "k", "n", "n", "n", "t", "l", "k", "m", "l", "l", "l", "p", "l",
              "m", "p", "p", "t", "t", "ng", "t", "t", "k", "t", "p", "t"]

# Sound of each vowel in the kana rows (ㅢ handled apart).
VOWEL_SOUND = ["a", "e", "ya", "ye", "o", "e", "yo", "ye", "o", "wa", "we", "we", "yo",
               "u", "wo", "we", "wi", "yu", "u", None, "i"]

_SOUNDS = ["a", "i", "u", "e", "o", "ya", "yu", "yo", "ye", "wa", "wi", "we", "wo"]


def _row(*kana):
    assert len(kana) == len(_SOUNDS)
    return dict(zip(_SOUNDS, kana))


# Kana of each plain initial for each vowel sound.
KANA_ROWS = {
    "ㄱ": _row("カ", "キ", "ク", "ケ", "コ", "キャ", "キュ", "キョ", "キェ", "クァ", "クィ", "クェ", "クォ"),
    "ㄴ": _row("ナ", "ニ", "ヌ", "ネ", "ノ", "ニャ", "ニュ", "ニョ", "ニェ", "ヌァ", "ヌィ", "ヌェ", "ヌォ"),
    "ㄷ": _row("タ", "ティ", "トゥ", "テ", "ト", "テャ", "テュ", "テョ", "テェ", "トァ", "トゥィ", "トェ", "トォ"),
    "ㄹ": _row("ラ", "リ", "ル", "レ", "ロ", "リャ", "リュ", "リョ", "リェ", "ルァ", "ルィ", "ルェ", "ルォ"),
    "ㅁ": _row("マ", "ミ", "ム", "メ", "モ", "ミャ", "ミュ", "ミョ", "ミェ", "ムァ", "ムィ", "ムェ", "ムォ"),
    "ㅂ": _row("パ", "ピ", "プ", "ペ", "ポ", "ピャ", "ピュ", "ピョ", "ピェ", "プァ", "プィ", "プェ", "プォ"),
    "ㅅ": _row("サ", "シ", "ス", "セ", "ソ", "シャ", "シュ", "ショ", "シェ", "スァ", "シュィ", "スェ", "スォ"),
    "ㅇ": _row("ア", "イ", "ウ", "エ", "オ", "ヤ", "ユ", "ヨ", "イェ", "ワ", "ウィ", "ウェ", "ウォ"),
    "ㅈ": _row("チャ", "チ", "チュ", "チェ", "チョ", "チャ", "チュ", "チョ", "チェ", "チュァ", "チュィ", "チュェ", "チュォ"),
    "ㅎ": _row("ハ", "ヒ", "フ", "ヘ", "ホ", "ヒャ", "ヒュ", "ヒョ", "ヒェ", "ファ", "フィ", "フェ", "フォ"),
}
# Initial → (kana row, leading ッ for a tense consonant).
KANA_INITIAL = {
    "ㄱ": ("ㄱ", ""), "ㄲ": ("ㄱ", "ッ"), "ㄴ": ("ㄴ", ""), "ㄷ": ("ㄷ", ""), "ㄸ": ("ㄷ", "ッ"),
    "ㄹ": ("ㄹ", ""), "ㅁ": ("ㅁ", ""), "ㅂ": ("ㅂ", ""), "ㅃ": ("ㅂ", "ッ"), "ㅅ": ("ㅅ", ""),
    "ㅆ": ("ㅅ", "ッ"), "ㅇ": ("ㅇ", ""), "ㅈ": ("ㅈ", ""), "ㅉ": ("ㅈ", "ッ"), "ㅊ": ("ㅈ", ""),
    "ㅋ": ("ㄱ", ""), "ㅌ": ("ㄷ", ""), "ㅍ": ("ㅂ", ""), "ㅎ": ("ㅎ", ""),
}
KANA_FINAL = {}
for _finals, _kana in (("ㄱㄲㄳㄺㅋ", "ㇰ"), ("ㄴㄵㄶㅇ", "ン"), ("ㄷㅅㅆㅈㅊㅌㅎ", "ッ"),
                       ("ㄹㄼㄽㄾㅀ", "ㇽ"), ("ㅁㄻ", "ㇺ"), ("ㅂㅄㄿㅍ", "ㇷ゚")):
    for _f in _finals:
        KANA_FINAL[_f] = _kana
assert len(KANA_FINAL) == len(FINALS)


def is_syllable(ch):
    return len(ch) == 1 and SYLLABLE_FIRST <= ord(ch) <= SYLLABLE_LAST


def decompose(ch):
    """Returns (initial index, vowel index, final index) of a syllable, final 0 = none."""
    jamo = unicodedata.normalize("NFD", ch)
    if not is_syllable(ch) or len(jamo) not in (2, 3):
        raise ValueError(f"not a Hangul syllable: {ch!r}")
    lead = ord(jamo[0]) - 0x1100
    vowel = ord(jamo[1]) - 0x1161
    tail = ord(jamo[2]) - 0x11A7 if len(jamo) == 3 else 0
    return lead, vowel, tail


def compose(lead, vowel, tail=0):
    return unicodedata.normalize("NFC", chr(0x1100 + lead) + chr(0x1161 + vowel)
                                 + (chr(0x11A7 + tail) if tail else ""))


def parts(ch):
    """("Sno", "Bno", "Sno2") of a syllable in the table numbering."""
    lead, vowel, tail = decompose(ch)
    return (SNO_ORDER.index(INITIALS[lead]) + 1, BNO_ORDER.index(VOWELS[vowel]) + 1, tail)


def roma(ch):
    lead, vowel, tail = decompose(ch)
    return ROMA_INITIAL[lead] + ROMA_VOWEL[vowel] + ROMA_FINAL[tail]


def kana(ch):
    lead, vowel, tail = decompose(ch)
    row, tense = KANA_INITIAL[INITIALS[lead]]
    sound = VOWEL_SOUND[vowel]
    if sound is None:  # ㅢ
        sound = "u-i" if row == "ㅇ" else "i"
    text = tense + ("ウイ" if sound == "u-i" else KANA_ROWS[row][sound])
    if tail:
        text += KANA_FINAL[FINALS[tail - 1]]
    return text


def open_syllable(sno, bno):
    """The syllable of consonant sno and vowel bno (table numbering), no final."""
    return compose(INITIALS.index(SNO_ORDER[sno - 1]), VOWELS.index(BNO_ORDER[bno - 1]))
