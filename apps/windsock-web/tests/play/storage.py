"""The page with and without the browser's storage: where IndexedDB cannot be opened, the player
sees "Progress will not be kept on this device" for the rest of the visit and play goes on;
where it opens, no such notice shows.

  storage.py --page build/web/page --workdir FOLDER
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
from browser import StepFailed  # noqa: E402

NOTICE = "Progress will not be kept on this device"
# Installed before the page's scripts: every look at IndexedDB fails, as in a browser whose
# storage is switched off for the site.
NO_STORAGE = """
Object.defineProperty(window, 'indexedDB', {
  configurable: true,
  get() { throw new Error('storage switched off by the test'); },
});
"""


def visit(server, workdir, storage):
    folder = os.path.join(workdir, "with-storage" if storage else "without-storage")
    os.makedirs(folder, exist_ok=True)
    b = browser.Browser(folder, 844, 390)
    try:
        if not storage:
            b.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": NO_STORAGE})
        b.open(server.url + "index.html?touch=0")
        b.wait_for("the game's first frame", lambda: b.js("window.windsock && window.windsock.ready"), 180)
        # A few more frames: the notice must last, not flash.
        b.wait_for("the main menu", lambda: (b.js("window.windsock.state()") or {}).get("scene") == "Mainmenu",
                   120)
        shown = b.js("!document.getElementById('storage-notice').hidden")
        text = b.js("document.getElementById('storage-notice').textContent")
        errors = b.collect_console()
        if errors:
            raise StepFailed("the page reported errors:\n  " + "\n  ".join(errors))
        if text != NOTICE:
            raise StepFailed("the notice reads %r" % text)
        if shown == storage:
            raise StepFailed("with%s storage the notice is %s" % ("" if storage else "out",
                                                                   "shown" if shown else "hidden"))
        print("web.storage: with%s storage: notice %s, ok" % ("" if storage else "out",
                                                             "shown" if shown else "hidden"), flush=True)
    finally:
        with open(os.path.join(folder, "console.txt"), "w") as f:
            f.write(b.console_text() + "\n")
        b.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--page", required=True, help="the built page's folder")
    parser.add_argument("--workdir", required=True, help="folder for the profiles and logs")
    args = parser.parse_args()
    os.makedirs(args.workdir, exist_ok=True)
    server = browser.PageServer(args.page)
    try:
        for storage in (True, False):
            visit(server, args.workdir, storage)
        return 0
    except Exception as e:  # any fault ends the run naming itself
        print("web.storage: failed: %s: %s" % (type(e).__name__, e))
        return 1
    finally:
        server.close()


if __name__ == "__main__":
    sys.exit(main())
