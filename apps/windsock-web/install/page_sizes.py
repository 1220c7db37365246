"""Prints the size of each of the page's files, raw and gzipped, and the totals against the
page's budget: 1.5 MB raw and 0.6 MB gzipped (MB = 1,000,000 bytes), what a phone downloads on
a first visit.

  page_sizes.py PAGE_FOLDER [--check]     --check: exit 1 when a total is over its budget
"""

import gzip
import os
import sys

RAW_BUDGET = 1_500_000
GZIP_BUDGET = 600_000


def sizes(folder):
    """(name, raw bytes, gzip bytes) of every file of the folder, largest first."""
    rows = []
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if os.path.isfile(path):
            with open(path, "rb") as f:
                data = f.read()
            rows.append((name, len(data), len(gzip.compress(data, compresslevel=9, mtime=0))))
    rows.sort(key=lambda r: -r[1])
    return rows


def main(argv):
    if not argv or argv[0].startswith("-"):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    folder = argv[0]
    if not os.path.isdir(folder):
        print("page_sizes: %s is not a folder: build the page first" % folder, file=sys.stderr)
        return 2
    rows = sizes(folder)
    raw = sum(r[1] for r in rows)
    packed = sum(r[2] for r in rows)
    print("windsock: the page's files (%s), raw and gzip -9:" % folder)
    for name, r, g in rows:
        print("  %-24s %10d B %10d B" % (name, r, g))
    print("  %-24s %10d B %10d B   (budget %d B raw, %d B gzip: %.0f%% and %.0f%% of it)"
          % ("total", raw, packed, RAW_BUDGET, GZIP_BUDGET, 100.0 * raw / RAW_BUDGET,
             100.0 * packed / GZIP_BUDGET))
    if "--check" in argv[1:] and (raw > RAW_BUDGET or packed > GZIP_BUDGET):
        print("page_sizes: the page is over its budget", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
