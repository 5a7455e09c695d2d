#!/usr/bin/python3
"""Writes data/Tessvik.ini, the settings file delivered with the programs.

It holds only the code tables that turn the codes of a saved application into printed words. The
tables are installation data: users and packagers may edit data/Tessvik.ini directly; this script
only keeps the delivered copy reproducible. The file is written as the programs write it: UTF-8
with a byte-order mark, CR LF line ends and one blank line after each section.

Usage: tools/gen_ini.py [output]   (default: data/Tessvik.ini beside this folder)
"""
import pathlib
import sys

TABLES = {
    # Procedure ID to the title of its paper form.
    "TETUZUKI": [
        ("D051", "無線局免許申請書"),
        ("D052", "再免許申請書"),
        ("D053", "無線局変更申請（届）書"),
        ("D055", "無線局廃止届"),
    ],
    "GENGO": [("1", "明治"), ("2", "大正"), ("3", "昭和"), ("4", "平成"), ("5", "令和")],
    # The eleven regional telecommunications bureaus and the Okinawa office, north to south.
    "ATESAKI": [
        ("01", "北海道総合通信局長"),
        ("02", "東北総合通信局長"),
        ("03", "関東総合通信局長"),
        ("04", "信越総合通信局長"),
        ("05", "北陸総合通信局長"),
        ("06", "東海総合通信局長"),
        ("07", "近畿総合通信局長"),
        ("08", "中国総合通信局長"),
        ("09", "四国総合通信局長"),
        ("10", "九州総合通信局長"),
        ("11", "沖縄総合通信事務所長"),
    ],
    "SHINSEI": [("1", "開設"), ("2", "変更"), ("3", "再免許"), ("4", "廃止")],
    # The individual's code must give exactly 個人: the forms take the individual's name fields
    # only then. The statement of matters also treats code 3 as an individual.
    "RADIO": [("1", "社団"), ("2", "団体"), ("3", "個人")],
    "IDO": [
        ("1", "移動しない"),
        ("2", "陸上、海上及び上空"),
        ("3", "陸上"),
        ("4", "海上"),
        ("5", "上空"),
        ("6", "陸上及び海上"),
        ("7", "陸上及び上空"),
        ("8", "海上及び上空"),
    ],
    # The amateur bands in ascending order of frequency. A unit whose first band has no name here
    # prints without its detail rows, so every band that may appear needs a name.
    "BAND": [
        ("01", "135kHz帯"),
        ("02", "475kHz帯"),
        ("03", "1.9MHz帯"),
        ("04", "3.5MHz帯"),
        ("05", "3.8MHz帯"),
        ("06", "4630kHz"),
        ("07", "7MHz帯"),
        ("08", "10MHz帯"),
        ("09", "14MHz帯"),
        ("10", "18MHz帯"),
        ("11", "21MHz帯"),
        ("12", "24MHz帯"),
        ("13", "28MHz帯"),
        ("14", "50MHz帯"),
        ("15", "144MHz帯"),
        ("16", "430MHz帯"),
        ("17", "1200MHz帯"),
        ("18", "2400MHz帯"),
        ("19", "5600MHz帯"),
        ("20", "10.1GHz帯"),
        ("21", "10.4GHz帯"),
        ("22", "24GHz帯"),
        ("23", "47GHz帯"),
        ("24", "77GHz帯"),
        ("25", "135GHz帯"),
        ("26", "249GHz帯"),
    ],
    "HENKO": [("1", "増設"), ("2", "取替"), ("3", "変更"), ("4", "撤去")],
    "MODULATION": [
        ("01", "電鍵操作"),
        ("02", "平衡変調"),
        ("03", "低電力変調"),
        ("04", "高電力変調"),
        ("05", "リアクタンス変調"),
        ("06", "可変容量ダイオードによる周波数変調"),
        ("07", "位相変調"),
        ("08", "直交変調"),
        ("09", "周波数偏位"),
        ("10", "パルス変調"),
    ],
    "ANTENNA": [
        ("01", "ダイポール"),
        ("02", "八木"),
        ("03", "ホイップ"),
        ("04", "グランドプレーン"),
        ("05", "ループ"),
        ("06", "ロングワイヤー"),
        ("07", "バーチカル"),
        ("08", "キュビカルクワッド"),
        ("09", "パラボラ"),
        ("10", "その他"),
    ],
    "COUNTER": [("0", "無"), ("1", "有")],
}


def render():
    lines = []
    for section, entries in TABLES.items():
        lines.append(f"[{section}]")
        lines += [f"{key.lower()} = {value}" for key, value in entries]
        lines.append("")
    return "\ufeff" + "\r\n".join(lines) + "\r\n"


def main():
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "data" / "Tessvik.ini"
    out.write_bytes(render().encode("utf-8"))


if __name__ == "__main__":
    main()
