#!/usr/bin/python3
"""Subsets the game's fonts to the glyphs its atlas draws, for the browser build's data package.

    subset-fonts.py ATLAS_SOURCE FONT_FILES_SOURCE FONT_FOLDER OUT_FOLDER

ATLAS_SOURCE is the glyph atlas's source (engine/render/gl/GlGlyphAtlas.cpp): the atlas draws
printable ASCII, Latin-1's upper half and its EXTRA_CODEPOINTS. FONT_FILES_SOURCE is the font finder's
source (engine/render/gl/FontFiles.cpp): its FILE_NAMES name the font files of the faces. Each
face keeps those glyphs with their hinting and kerning, so that the text is drawn as on the desktop,
and loses the rest (most of DejaVu's thousands of glyphs). Uses fontTools' subsetter (pyftsubset).
"""
import pathlib
import re
import sys

from fontTools import subset


def atlas_glyphs(atlas: str, font_files: str):
    faces = re.search(r"FILE_NAMES\[[^\]]*\]\s*=\s*\{([^}]*)\}", font_files, re.S)
    extras = re.search(r"EXTRA_CODEPOINTS\[\]\s*=\s*\{([^}]*)\}", atlas, re.S)
    if not faces:
        sys.exit("subset-fonts: the font finder's source has no FILE_NAMES list")
    if not extras:
        sys.exit("subset-fonts: the atlas source has no EXTRA_CODEPOINTS list")
    files = re.findall(r'"([^"]+\.ttf)"', faces.group(1))
    codepoints = list(range(32, 127)) + list(range(160, 256))
    codepoints += [int(value, 16) for value in re.findall(r"0x([0-9A-Fa-f]+)", extras.group(1))]
    if not files:
        sys.exit("subset-fonts: FILE_NAMES names no font file")
    return files, codepoints


def main() -> None:
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    atlas, font_files, fonts, out = (pathlib.Path(argument) for argument in sys.argv[1:])
    files, codepoints = atlas_glyphs(atlas.read_text(encoding="utf-8"), font_files.read_text(encoding="utf-8"))
    out.mkdir(parents=True, exist_ok=True)
    unicodes = ",".join(f"U+{codepoint:04X}" for codepoint in codepoints)
    for name in files:
        source = fonts / name
        if not source.is_file():
            sys.exit(f"subset-fonts: {source} is missing (fonts-dejavu-core)")
        subset.main([str(source), f"--unicodes={unicodes}", f"--output-file={out / name}",
                     "--layout-features=kern", "--notdef-outline", "--name-IDs=*", "--no-prune-unicode-ranges"])


if __name__ == "__main__":
    main()
