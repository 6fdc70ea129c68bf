#!/usr/bin/python3
"""Subsets the fonts the browser build brings to the letters the game can show.

   web_fonts.py SOURCE_DIR OUT_DIR

The letters are printable ASCII, Latin-1 and every character outside ASCII in
the game's sources (the language tables, the language buttons' own names, the
symbols of the labels). Each face keeps its kerning; hinting is dropped (the
rasterizer does not use it)."""
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

NOTO = pathlib.Path("/usr/share/fonts/truetype/noto")
CJK = pathlib.Path("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc")
# (output, source file, face in a collection or None)
FACES = [
    ("NotoSans-Regular.ttf", NOTO / "NotoSans-Regular.ttf", None),
    ("NotoSans-Bold.ttf", NOTO / "NotoSans-Bold.ttf", None),
    ("NotoSansCJKjp-Regular.otf", CJK, 0),
    ("NotoSansCJKkr-Regular.otf", CJK, 1),
    ("NotoSansCJKsc-Regular.otf", CJK, 2),
]


def letters(source: pathlib.Path) -> str:
    found = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xA0, 0x100)}
    for path in sorted(source.rglob("*")):
        if path.suffix in (".cpp", ".h"):
            found |= {c for c in path.read_text(encoding="utf-8") if ord(c) > 0x7F and c.isprintable()}
    return "".join(sorted(found))


def main() -> None:
    source, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    text = letters(source)
    options = subset.Options()
    options.layout_features = ["kern"]
    options.hinting = False
    options.name_IDs = [1, 2]
    options.notdef_outline = True
    for name, path, index in FACES:
        font = TTCollection(str(path)).fonts[index] if index is not None else TTFont(str(path))
        subsetter = subset.Subsetter(options)
        subsetter.populate(text=text)
        subsetter.subset(font)
        font.save(str(out / name))
    (out / "letters.txt").write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
