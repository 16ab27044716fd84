#!/usr/bin/python3
"""Writes a copy of a TrueType font whose name table carries another family name, so the
application can register the face under the family its style sheet uses."""
import sys

from fontTools.ttLib import TTFont


def main():
    if len(sys.argv) != 5:
        sys.exit("usage: rename-font.py IN OUT FAMILY SUBFAMILY")
    source, target, family, subfamily = sys.argv[1:]
    font = TTFont(source)
    names = font["name"]
    full = family if subfamily == "Regular" else f"{family} {subfamily}"
    postscript = (family + "-" + subfamily.replace(" ", "")).replace(" ", "")
    # Typographic family names would override the legacy ones on some platforms.
    names.names = [n for n in names.names if n.nameID not in (16, 17, 21, 22)]
    for record in list(names.names):
        if record.nameID == 1:
            record.string = family
        elif record.nameID == 2:
            record.string = subfamily
        elif record.nameID == 3:
            record.string = f"RevezEzazid: {full}"
        elif record.nameID == 4:
            record.string = full
        elif record.nameID == 6:
            record.string = postscript
    font.save(target)


if __name__ == "__main__":
    main()
