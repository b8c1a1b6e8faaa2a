#!/usr/bin/env python3
"""Writes the maker's-apps catalogue dorvapp.plist and the link settings deploy_links.plist.

The catalogue holds only ids ("ios", "android", "amazon": store ids; "pc": the
site page name of an app, or the full address of a sticker set). The store and
site addresses the links are built from are deployment values and live in
deploy_links.plist alone:

  AppStorePrefix     iOS app page        = prefix + "ios"
  GooglePlayPrefix   Android app page    = prefix + "android"
  AmazonPrefix_ja    online store (device language Japanese) = prefix + "amazon"
  AmazonPrefix       online store (any other device language) = prefix + "amazon"
  SamsungPrefix      Samsung store page  = prefix + the product's Samsung id
  SitePrefix         maker's site page of an app = prefix + "pc" + ".html"
  Product*           this game's own ids, for its review link
  StickerShopUrl     the shop page of the maker's sticker set

The addresses committed here are placeholders under the reserved example.com
domain; a release build replaces this one file.

Usage: make_catalogue.py [--out DIR] [--check]
"""

import argparse
import os
import plistlib
import sys

from content_common import RESOURCE_DIR, write_plist

LINKS = {
    "AppStorePrefix": "https://apps.example.com/ios/app/id",
    "GooglePlayPrefix": "https://apps.example.com/android/details?id=",
    "AmazonPrefix_ja": "https://shop.example.com/jp/dp/",
    "AmazonPrefix": "https://shop.example.com/intl/dp/",
    "SamsungPrefix": "https://apps.example.com/samsung/detail/",
    "SitePrefix": "https://dorv.example.com/apps/",
    "ProductIos": "1000000001",
    "ProductAndroid": "com.example.dorv.runel",
    "ProductAmazon": "B000RUNEL0",
    "ProductSamsung": "000000000001",
    "StickerShopUrl": "https://stickers.example.com/dorv/boxing-cat",
}

# (genre, type, sale, title_ja, title_en, info_ja, info_en)
ENTRIES = [
    ("KANKOKU", "APP", "free", "ハングルかるた", "Hangul Cards",
     "ハングルの文字を\nかるたで覚えよう", "Learn the Korean letters\nwith a card game."),
    ("KANKOKU", "APP", "sale", "韓国語フレーズ帳", "Korean Phrasebook",
     "旅行で使える韓国語を\n音声つきで", "Travel phrases in Korean,\nwith voices."),
    ("SANSU", "APP", "free", "たしざんパンチ", "Sum Punch",
     "答えのグローブをパンチして\n計算練習", "Punch the glove with\nthe right sum."),
    ("KOKUGO", "APP", "free", "かんじタワー", "Kanji Tower",
     "漢字を積み上げて\n高いタワーをつくろう", "Stack the kanji\ninto a tall tower."),
    ("EIGO", "APP", "free", "えいたんごボクシング", "English Word Boxing",
     "英単語のつづりで\nライバルに勝とう", "Spell English words\nto beat your rival."),
    ("SYAKAI", "APP", "free", "にっぽん地図パズル", "Japan Map Puzzle",
     "都道府県をはめて\n地図を完成させよう", "Fit the prefectures\nto finish the map."),
    ("SEIKATU", "APP", "free", "とけいよめるかな", "Clock Reading",
     "時計の読み方を楽しく練習", "Practise telling the time."),
    ("RIKA", "APP", "free", "ほしぞらずかん", "Star Atlas",
     "星座と星の名前を調べよう", "Find the stars and\nthe constellations."),
    ("ASOBI", "APP", "free", "ねこのぼうけん", "Cat Adventure",
     "ねこと一緒に\nふしぎな島を探検", "Explore a strange island\nwith the cat."),
    ("ASOBI", "STAMP", "sale", "ボクサーねこスタンプ", "Boxing Cat Stickers",
     "試合に勝ったねこの\nスタンプ40種", "Forty stickers\nof the winning cat."),
]


def build_catalogue():
    out = []
    for no, (genre, kind, sale, title_ja, title_en, info_ja, info_en) in enumerate(ENTRIES, start=1):
        entry = {
            "No": no,
            "iconpath": f"Icon_dorvapp{no:02d}",
            "title_ja": title_ja, "title_en": title_en,
            "info_ja": info_ja, "info_en": info_en,
            "genre": genre,
            "type": kind,
            "sale": sale,
            "ios": f"{1000000100 + no}",
            "android": f"com.example.dorv.app{no:02d}",
            "amazon": f"B000DORV{no:02d}",
        }
        entry["pc"] = (f"https://stickers.example.com/dorv/set{no:02d}" if kind == "STAMP"
                       else f"app{no:02d}")
        out.append(entry)
    return out


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default=RESOURCE_DIR)
    parser.add_argument("--check", action="store_true", help="compare with the committed files only")
    args = parser.parse_args(argv)
    failed = False
    for name, value in (("dorvapp.plist", build_catalogue()), ("deploy_links.plist", LINKS)):
        path = os.path.join(args.out, name)
        if args.check:
            try:
                with open(path, "rb") as f:
                    same = f.read() == plistlib.dumps(value, fmt=plistlib.FMT_XML, sort_keys=True)
            except FileNotFoundError:
                same = False
            if not same:
                print(f"{path}: out of date; run make_catalogue.py", file=sys.stderr)
                failed = True
        else:
            write_plist(path, value)
            print(f"wrote {path}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
