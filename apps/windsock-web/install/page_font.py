"""Cuts the page's font down to the characters the game's own texts use.

The texts are the string literals of the game's C++ sources (comments and character literals are
skipped): every character any of them holds, and the printable ASCII range for what the game
formats at run time (numbers, timers, key names), is kept; nothing else is. A new string in the
sources brings its characters into the next build's font by itself. The texts found are written
as a JSON list too, so the browser test can draw each one and check no glyph is missing.

  page_font.py --font FONT --out FONT --texts JSON --list FILES  [--stamp FILE]
  page_font.py --scan FILE...        prints the texts found in the files, one JSON list

FILES is a text file naming one source per line.
"""

import argparse
import json
import os
import re
import sys

ASCII = set(range(0x20, 0x7F))
# R"( opens a raw string when the R (with its u8, u, U or L) is not the end of a longer name.
RAW_PREFIX = re.compile(r"(?:^|(?<=[^A-Za-z0-9_]))(?:u8|u|U|L)?R$")


def string_literals(source):
    """The contents of the ordinary and raw string literals of C++ source text, escapes
    turned into what they stand for (enough of them for texts: \\n \\t \\" \\\\, \\xNN as a byte
    of UTF-8, \\uNNNN)."""
    out = []
    i, n = 0, len(source)
    while i < n:
        c = source[i]
        if source.startswith("//", i):
            i = source.find("\n", i)
            i = n if i < 0 else i
        elif source.startswith("/*", i):
            i = source.find("*/", i + 2)
            i = n if i < 0 else i + 2
        elif c == "'":
            # A character literal, or a digit separator (1'000): skip to the closing quote on
            # the same line when there is one.
            j = i + 1
            while j < n and source[j] not in "'\n":
                j += 2 if source[j] == "\\" else 1
            i = j + 1
        elif c == '"':
            raw = RAW_PREFIX.search(source, max(0, i - 4), i) is not None
            if raw:
                open_paren = source.find("(", i)
                delimiter = ")" + source[i + 1:open_paren] + '"'
                end = source.find(delimiter, open_paren)
                end = n if end < 0 else end
                out.append(source[open_paren + 1:end])
                i = end + len(delimiter)
                continue
            j = i + 1
            text = bytearray()  # \xNN escapes are bytes of UTF-8, as in the compiled string
            while j < n and source[j] != '"':
                ch = source[j]
                if ch == "\\" and j + 1 < n:
                    e = source[j + 1]
                    if e == "n":
                        text += b"\n"
                        j += 2
                    elif e == "t":
                        text += b"\t"
                        j += 2
                    elif e == "x":
                        k = j + 2
                        while k < n and source[k] in "0123456789abcdefABCDEF":
                            k += 1
                        text.append(int(source[j + 2:k] or "0", 16) & 0xFF)
                        j = k
                    elif e in "uU":
                        width = 4 if e == "u" else 8
                        text += chr(int(source[j + 2:j + 2 + width], 16)).encode()
                        j += 2 + width
                    else:
                        text += e.encode()
                        j += 2
                elif ch == "\n":
                    break  # an unclosed quote: not a literal after all
                else:
                    text += ch.encode()
                    j += 1
            out.append(text.decode("utf-8", errors="replace"))
            i = j + 1
        else:
            i += 1
    return out


def texts_of(files):
    texts = []
    seen = set()
    for path in files:
        with open(path, encoding="utf-8") as f:
            for text in string_literals(f.read()):
                if text and text not in seen:
                    seen.add(text)
                    texts.append(text)
    return texts


def codepoints(texts):
    wanted = set(ASCII)
    for text in texts:
        wanted.update(ord(ch) for ch in text if ord(ch) >= 0xA0)
    return wanted


def subset(font_path, out_path, wanted):
    from fontTools import subset as fts
    from fontTools.ttLib import TTFont

    font = TTFont(font_path, fontNumber=0, lazy=False)
    cmap = font.getBestCmap()
    absent = sorted(cp for cp in wanted if cp not in cmap)
    if absent:
        raise SystemExit("page_font: %s has no glyph for %s, which the game's texts use"
                         % (font_path, ", ".join("U+%04X %r" % (cp, chr(cp)) for cp in absent)))
    options = fts.Options()
    options.hinting = False  # the page rasterises with stb_truetype, which ignores hints
    options.desubroutinize = True
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.drop_tables += ["FFTM", "DSIG"]
    subsetter = fts.Subsetter(options=options)
    subsetter.populate(unicodes=sorted(wanted))
    subsetter.subset(font)
    font.save(out_path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--font")
    parser.add_argument("--out")
    parser.add_argument("--texts")
    parser.add_argument("--list", help="a file naming the sources to scan, one a line")
    parser.add_argument("--scan", nargs="*", help="print the texts of these files and stop")
    args = parser.parse_args()
    if args.scan is not None:
        print(json.dumps(texts_of(args.scan), ensure_ascii=False))
        return 0
    if not (args.font and args.out and args.texts and args.list):
        parser.error("--font, --out, --texts and --list are needed")
    with open(args.list, encoding="utf-8") as f:
        files = [line.strip() for line in f if line.strip()]
    texts = texts_of(files)
    wanted = codepoints(texts)
    subset(args.font, args.out + ".new", wanted)
    os.replace(args.out + ".new", args.out)
    with open(args.texts, "w", encoding="utf-8") as f:
        json.dump(texts, f, ensure_ascii=False, indent=0)
    beyond = sorted(cp for cp in wanted if cp not in ASCII)
    print("page_font: %d texts from %d sources, %d characters beyond ASCII: %s -> %s (%d bytes)"
          % (len(texts), len(files), len(beyond), "".join(chr(cp) for cp in beyond),
             os.path.basename(args.out), os.path.getsize(args.out)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
