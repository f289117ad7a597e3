#!/usr/bin/env python3
"""Writes tests/fuzz/corpus/<target>/: the inputs each fuzz target starts from, a few small files each.

They are what the parsers meet in use: install reports as the installer writes them (ANSI, UTF-8, UTF-16),
the command lines the uninstaller is started with, registry paths and environment texts of reports,
install folders and registry records, stored popup menus, and PNG files of the decoder's fixtures in each
of its fuzz target's ways in. tools/test-all hands each folder to its target beside a working corpus in
build/, so that nothing is written here.

Usage: make_seed_corpus.py [OUTPUT_FOLDER]   (standard library only)
"""
import os
import shutil
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tools"))
import make_png_fixtures  # noqa: E402  (the decoder's test files, made the same way as its fixtures)

DEFAULT_OUTPUT = os.path.join(HERE, "corpus")


# ---- install reports ----

def report(name, install, data, user_install="1", menu="1", desktop="0", hive="HKCU", version="1.0.0"):
    record = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + name
    return ("[Report]\r\nReport Version=%s\r\n"
            "[Application]\r\nName=%s\r\nInstall Path=%s\r\nData Path=%s\r\nExecutable=%s\\%s.exe\r\n"
            "[Configuration]\r\nShortcut-Menu=%s\r\nShortcut-Desktop=%s\r\n"
            "[Installation]\r\nUser Install=%s\r\nRegistry Record=%s\r\nRegistry HIVE=%s\r\n" %
            (version, name, install, data, install, name.split()[0], menu, desktop, user_install, record, hive))


def ini_seeds():
    jurgen = report("J\u00fcrgens Notizen", "C:\\Users\\J\u00fcrgen\\AppData\\Local\\Programs\\Notizen",
                    "C:\\Users\\J\u00fcrgen\\AppData\\Roaming\\Notizen")
    machine = report("Photo Tool", "C:\\Program Files (x86)\\Photo Tool", "C:\\ProgramData\\Photo Tool",
                     user_install="0", menu="1", desktop="1", hive="HKEY_LOCAL_MACHINE")
    odd = ("; written by hand\n[report]\nreport version = \"1.0.0\"\n\n[ Application ]\nName='Quoted'\n"
           "Install Path = \"C:\\Apps\\Quoted\" \nData Path=\n[Configuration]\nShortcut-Menu=$1F\n"
           "Shortcut-Desktop=0x0\nShortcut-Menu=0\n[Installation]\nUser Install=-2147483648\n"
           "Registry Record=Software\\Quoted\n[Application]\nName=second section, not read\n"
           "[Installation]\nUser Install=yes\n")
    return {
        "report_ansi.ini": jurgen.encode("latin-1"),
        "report_utf8_bom.ini": b"\xef\xbb\xbf" + jurgen.encode("utf-8"),
        "report_utf16.ini": b"\xff\xfe" + machine.encode("utf-16-le"),
        "report_cr_lines.ini": report("Old App", "D:\\Old App", "D:\\Old App\\data", version="1.0",
                                      menu="yes", desktop="2").replace("\r\n", "\r").encode("latin-1"),
        "report_by_hand.ini": odd.encode("latin-1"),
        "integer.txt": b"  -0x7FFFFFFF ",
    }


# ---- command lines, registry paths, environment texts ----

def text_seeds(texts):
    return {name: text.encode("utf-8") for name, text in texts.items()}


PARAMETERS = {
    "silent.txt": '"C:\\Users\\u\\AppData\\Local\\Programs\\My App\\uninstaller.exe" -silent -keep-app-data',
    "relocated.txt": 'C:\\Users\\u\\AppData\\Local\\Temp\\uninstaller_temp.exe -auto-delete -r '
                     '"C:\\Users\\u\\AppData\\Local\\Programs\\My App\\InstallReport.ini"',
    "elevated.txt": '"C:\\Program Files\\Photo Tool\\uninstaller.exe" -alluser -force /SILENT /closeafterfinish -r',
    "quotes.txt": 'u.exe "a""b" c\\"d "e f\\\\" -help "" \t -start',
    "unicode.txt": '"C:\\Programme\\J\u00fcrgens Notizen\\uninstaller.exe" -ad -auto-close -r "\u65e5\u672c.ini"',
}

REGISTRY_PATHS = {
    "uninstall_record.txt": "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\My App",
    "short_hive.txt": "HKLM\\SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
                      "{6F8E1A2B-3C4D-4E5F-8A9B-0C1D2E3F4A5B}_is1",
    "no_hive.txt": "Software\\My Company\\My App\\",
    "separators.txt": "\\hkcu\\\\Software\\\\Double\\Trailing\\\\",
    "users.txt": "HKEY_USERS\\S-1-5-21-3623811015-3361044348-30300820-1013\\Software\\Classes\\.myext",
}

ENVIRONMENT_TEXTS = {
    "temp.txt": "%TEMP%\\uninstaller_temp.exe",
    "unknown.txt": "%APPDATA%\\My App\\%EMPTY%settings.ini",
    "signs.txt": "100% sure: %A% %B% %%LONG%% %",
    "odd_names.txt": "%\\%%LONG%%TEMP%%%temp%",
    "path.txt": "C:\\Users\\%USERNAME%\\AppData\\Local\\%LONG%\\%TEMP",
}


# ---- folders and records for the removal guards (UTF-16 LE, also read as the aliases' choices) ----

REMOVAL_TEXTS = {
    "install_folder.bin": "C:\\Users\\u\\AppData\\Local\\Programs\\My App",
    "data_folder.bin": "C:\\Users\\J\u00fcrgen\\AppData\\Roaming\\My App",
    "long_prefix.bin": "\\\\?\\C:\\Windows\\..\\Apps\\My App\\",
    "short_name.bin": "c:/PROGRA~1//Photo Tool/. ",
    "share.bin": "\\\\server\\share\\home\\My App",
    "record.bin": "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\My App",
}


# ---- popup menus, in their stored form ----

def popup_item(name, text, hint="", icon_type=0, glyphs="\ue734", image_index=0, shortcut="", enabled=True,
               checked=False, auto_check=False, radio=False, default=False, visible=True, items=(),
               properties=None):
    """One item stream; `properties` (a list of names) picks and orders what is written."""
    def ascii(s):
        return struct.pack("<I", len(s)) + s.encode("utf-16-le")

    def utf16(s):
        data = s.encode("utf-16-le")
        return struct.pack("<I", len(data) // 2) + data

    children = popup_list(list(items))
    values = {
        "Text": (2, utf16(text)), "Hint": (2, utf16(hint)), "Image.IconType": (3, struct.pack("<i", icon_type)),
        "Image.SelectSegoe": (2, utf16(glyphs)), "Image.SelectImageIndex": (3, struct.pack("<i", image_index)),
        "Shortcut": (2, utf16(shortcut)), "Enabled": (1, bytes([enabled])), "Checked": (1, bytes([checked])),
        "AutoCheck": (1, bytes([auto_check])), "RadioItem": (1, bytes([radio])),
        "IsDefault": (1, bytes([default])), "Visible": (1, bytes([visible])),
        "Items": (4, struct.pack("<I", len(children)) + children),
    }
    body = ascii("FXPopupItem") + utf16(name)
    for key in properties if properties is not None else values:
        kind, value = values[key]
        body += ascii(key) + bytes([kind]) + value
    body += ascii("")
    return b"FXPI" + struct.pack("<I", len(body)) + body


def popup_list(items):
    return struct.pack("<i", len(items)) + b"".join(items)


def popup_seeds():
    view = popup_item("mnuView", "View", items=[
        popup_item("mnuSmall", "Small icons", radio=True, auto_check=True, checked=True),
        popup_item("mnuLarge", "Large icons", radio=True, auto_check=True),
        popup_item("mnuSort", "Sort by", items=[popup_item("mnuByName", "Name"),
                                                popup_item("mnuByDate", "Date", visible=False, enabled=False,
                                                           hint="not now", image_index=-3)]),
    ])
    context = [popup_item("mnuOpen", "&Open", shortcut="Ctrl+O", default=True, icon_type=4, glyphs="\ue8e5"),
               popup_item("mnuLine", "-"), view]
    deep = popup_item("level5", "Five")
    for level in range(4, 0, -1):
        deep = popup_item("level%d" % level, "Level %d" % level, items=[deep], properties=["Text", "Items"])
    return {
        "context_menu.bin": popup_list(context),
        "empty.bin": popup_list([]),
        "one_item_every_property.bin": popup_list([popup_item(
            "mnuHelp", "Help \u2192 About", hint="Shows the version", icon_type=2, glyphs="\ue897", image_index=7,
            shortcut="F1", enabled=False, checked=True, auto_check=True, default=True)]),
        "few_properties_any_order.bin": popup_list([popup_item(
            "mnuExit", "E&xit", shortcut="Alt+F4", properties=["Visible", "Shortcut", "Text"]),
            popup_item("", "", properties=[])]),
        "nested_five_deep.bin": popup_list([deep]),
    }


# ---- PNG files, by the fuzz target's first byte: 0 as they are, 1 with CRCs made right, 2 a fixture and
# changes to it, 3 a zlib stream into a buffer of a given size ----

def png_seeds():
    goods = make_png_fixtures.good_files()
    index = {g.name: i for i, g in enumerate(goods)}
    by_name = {g.name: g for g in goods}
    damaged = {name: data for name, data, _ in make_png_fixtures.damaged_files()}
    with open(os.path.join(HERE, "..", "..", "assets", "wizard_logo.png"), "rb") as logo:
        seeds = {"as_is_wizard_logo.png": b"\0" + logo.read()}
    for name in ("palette with tRNS", "rgba 16 interlaced", "several IDAT chunks", "grey 2 with a key",
                 "rgb 8 interlaced 2 x 3", "every block type in one stream"):
        seeds["as_is_%s.png" % name.replace(" ", "_")] = b"\0" + by_name[name].data
    for name in ("a match before the start", "stored length without its complement", "palette index beyond "
                 "the palette"):
        seeds["crc_made_right_%s.png" % name.replace(" ", "_")] = b"\1" + damaged[name]
    # Changes of three bytes: where (big-endian, past the signature) and what to add.
    seeds["changed_fixture.bin"] = (b"\2" + bytes([index["every block type in one stream"]]) +
                                    struct.pack(">HB", 40, 1) + struct.pack(">HB", 60, 0x80))
    raw = make_png_fixtures.raw_rows(by_name["dynamic block"].image, 0)
    seeds["zlib_stream.bin"] = b"\3" + struct.pack(">H", len(raw)) + zlib.compress(raw, 9)
    return seeds


TARGETS = {
    "ini_file_fuzz": ini_seeds,
    "parameters_fuzz": lambda: text_seeds(PARAMETERS),
    "registry_path_fuzz": lambda: text_seeds(REGISTRY_PATHS),
    "environment_names_fuzz": lambda: text_seeds(ENVIRONMENT_TEXTS),
    "removal_guard_fuzz": lambda: {name: text.encode("utf-16-le") for name, text in REMOVAL_TEXTS.items()},
    "popup_stream_fuzz": popup_seeds,
    "png_decoder_fuzz": png_seeds,
}

MAX_SEED = 4096  # tools/test-all's -max_len: a longer seed would be cut


def main(output):
    total = 0
    for target, seeds in TARGETS.items():
        folder = os.path.join(output, target)
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        for name, data in seeds().items():
            assert len(data) <= MAX_SEED, "%s/%s is longer than the fuzz runs take" % (target, name)
            with open(os.path.join(folder, name), "wb") as out:
                out.write(data)
            total += 1
    print("%s: %d seeds for %d targets" % (os.path.normpath(output), total, len(TARGETS)))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUTPUT)
