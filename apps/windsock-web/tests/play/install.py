"""The page as an installed app, in headless Chromium held like a phone sideways: the splash is
the title card (the name large over the sky, the airfield, something moving), the manifest
parses and names the icons it links, the browser finds it installable, the service worker takes
control, every text of the game draws with the page's font, the page keeps within its size
budget, the first tap asks for fullscreen; then with the network off and the server gone a
reload still reaches the main menu and takes off in level 1; and a new build, served again,
is offered as a reload and replaces the old one, with the progress kept.

  install.py --page build/web/page --texts build/web/page-texts.json --workdir FOLDER

The page is copied into the work folder first, so the new build is that copy changed and its
service worker renamed by the build's own PageVersion.cmake (CMAKE names cmake for that).
A failing step names itself and leaves failed-<step>.png and console.txt in the work folder.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "install"))
import browser  # noqa: E402
import page_sizes  # noqa: E402
import play  # noqa: E402
from browser import StepFailed  # noqa: E402

PAGE_VERSION = os.path.join(HERE, "..", "..", "install", "PageVersion.cmake")
SW_TEMPLATE = os.path.join(HERE, "..", "..", "install", "sw.js.in")
CACHED = ["index.html", "windsock.js", "windsock.wasm", "windsock-font.ttf", "manifest.webmanifest",
          "icon-192.png", "icon-512.png", "icon-maskable-512.png"]
# What the test's next build adds to the page, and how the page shows it has it.
NEXT_BUILD_MARK = '<meta name="windsock-build" content="next">'
NEXT_BUILD_SHOWN = "!!document.querySelector('meta[name=windsock-build]')"
# A character no text of the game uses, so the page's font must lack it.
FOREIGN = "\u597d"


def version_of(folder):
    with open(os.path.join(folder, "sw.js"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("const VERSION = "):
                return line.split("'")[1]
    raise StepFailed("%s/sw.js names no version" % folder)


class Install(play.Play):
    NAME = "web.install"

    def __init__(self, page, texts, workdir, cmake):
        self.page = os.path.join(workdir, "page")
        shutil.rmtree(self.page, ignore_errors=True)
        shutil.copytree(page, self.page)
        self.texts = texts
        self.cmake = cmake
        super().__init__(self.page, workdir)

    def run(self):
        b = self.browser
        with self.step("page loads"):
            self.load()
        with self.step("the splash is a title card"):
            self.title_card()
            self.wait_scene("Mainmenu", 60)
        with self.step("manifest parses"):
            self.manifest_parses()
        with self.step("service worker controls"):
            b.wait_for("the service worker controlling the page",
                       lambda: b.js("!!navigator.serviceWorker.controller"), 30)
            b.wait_for("the page learning its version", lambda: b.js("window.windsock.install.version"), 10)
            self.version = b.js("window.windsock.install.version")
            if self.version != version_of(self.page):
                raise StepFailed("the worker says version %r, its file %r" % (self.version, version_of(self.page)))
            cached = b.driver.execute_async_script(
                "const done = arguments[0]; caches.open('windsock-' + window.windsock.install.version)"
                ".then((c) => c.keys()).then((k) => done(k.map((r) => new URL(r.url).pathname.slice(1))))")
            if sorted(cached) != sorted(CACHED):
                raise StepFailed("the cache holds %s, the page's files are %s" % (sorted(cached), sorted(CACHED)))
        with self.step("installable"):
            self.installable()
        with self.step("every text has its glyphs"):
            self.texts_draw()
        with self.step("within the size budget"):
            rows = page_sizes.sizes(self.page)
            raw, packed = sum(r[1] for r in rows), sum(r[2] for r in rows)
            print("web.install: the page is %d B raw, %d B gzip (budget %d and %d)"
                  % (raw, packed, page_sizes.RAW_BUDGET, page_sizes.GZIP_BUDGET))
            if raw > page_sizes.RAW_BUDGET or packed > page_sizes.GZIP_BUDGET:
                raise StepFailed("over budget: %s" % rows)
        with self.step("first tap asks for fullscreen"):
            self.tap("onClick")  # the sound switch: a stored choice the update must keep
            self.sound = self.wait_state("the sound choice stored", lambda s: s["sound"] != "", 20)["sound"]
            answer = b.wait_for("the fullscreen request answered",
                                lambda: (lambda f: f if f not in ("not asked", "asked") else None)(
                                    b.js("window.windsock.install.fullscreen")), 10)
            # Headless Chromium may grant or refuse; a page that never asked is the fault.
            print("web.install: fullscreen at the first tap: %s" % answer)
            if answer.startswith("not offered"):
                raise StepFailed("the browser offers fullscreen, yet the page says %r" % answer)
        with self.step("offline reload plays level 1"):
            self.offline_play()
        with self.step("a new build replaces the old"):
            self.new_build()
        with self.step("a foreign character is reported"):
            missing = b.js("window.windsock.missingGlyphs(%s)" % json.dumps("Windsock " + FOREIGN))
            if missing != 1:
                raise StepFailed("%r drew with %r characters missing, 1 expected" % (FOREIGN, missing))
            if self.state()["missingGlyphs"] != 1:
                raise StepFailed("the page's state counts %r missing glyphs" % self.state()["missingGlyphs"])
            b.collect_console()  # the painter's warning about it is what was asked for

    def title_card(self):
        """The splash shows the name large and white high in the sky, the airfield below, and
        something moving (the windsock in the wind, the idling propeller)."""
        b = self.browser
        shots = []
        for _ in range(2):
            if self.state()["scene"] != "Splash":
                raise StepFailed("the splash was gone before it could be looked at (%s)" % self.state()["scene"])
            shots.append(browser.decode_png(b.screenshot_png(scale=0.5))[2])
            time.sleep(0.4)
        with open(os.path.join(self.workdir, "title-%dx%d.png" % (play.WIDTH, play.HEIGHT)), "wb") as f:
            f.write(b.screenshot_png())
        first, second = shots
        height, width = len(first), len(first[0])
        band = [row[width // 3:2 * width // 3] for row in first[:int(height * 0.35)]]
        shares, _ = browser.colour_census(band)
        whole, distinct = browser.colour_census(first)
        moved = sum(1 for ra, rb in zip(first, second) for a, c in zip(ra, rb)
                    if max(abs(a[i] - c[i]) for i in range(3)) > 24)
        summary = ("top band: sky %.0f%%, name %.1f%%; whole: sky %.0f%%, ground %.0f%%, %d colours; "
                   "%d pixels moved" % (shares["sky"] * 100, shares["hud"] * 100, whole["sky"] * 100,
                                        whole["ground"] * 100, distinct, moved))
        print("web.install: title card: " + summary)
        if shares["hud"] < 0.03 or shares["sky"] < 0.4 or whole["ground"] < 0.04 or distinct < 64 or moved < 20:
            raise StepFailed("the splash does not look like the title card: " + summary)

    def manifest_parses(self):
        b = self.browser
        got = b.cdp("Page.getAppManifest", {})
        if got.get("errors"):
            raise StepFailed("the manifest has errors: %s" % got["errors"])
        if not got.get("url", "").endswith("/manifest.webmanifest"):
            raise StepFailed("the page links no manifest (got %r)" % got.get("url"))
        m = json.loads(got["data"])
        wanted = {"name": "Windsock", "short_name": "Windsock", "display": "fullscreen",
                  "orientation": "landscape", "start_url": "./index.html"}
        wrong = {k: m.get(k) for k, v in wanted.items() if m.get(k) != v}
        if wrong:
            raise StepFailed("the manifest's %s, wanted %s" % (wrong, wanted))
        if m.get("display_override", [])[-1:] != ["standalone"]:
            raise StepFailed("the manifest falls back to %r, not standalone" % m.get("display_override"))
        for key in ("theme_color", "background_color"):
            if m.get(key) != "#4080e6":
                raise StepFailed("the manifest's %s is %r, not the title card's sky" % (key, m.get(key)))
        kinds = set()
        for icon in m["icons"]:
            png = b.driver.execute_async_script(
                "const done = arguments[arguments.length - 1]; fetch(arguments[0]).then((r) => r.arrayBuffer())"
                ".then((a) => done(Array.from(new Uint8Array(a))))", icon["src"])
            width, height, rows = browser.decode_png(bytes(png))
            if "%dx%d" % (width, height) != icon["sizes"]:
                raise StepFailed("%s is %dx%d, the manifest says %s" % (icon["src"], width, height, icon["sizes"]))
            shares, distinct = browser.colour_census(rows)
            if shares["sky"] < 0.2 or shares["ground"] < 0.1 or distinct < 16:
                raise StepFailed("%s does not look like the icon: %s, %d colours" % (icon["src"], shares, distinct))
            kinds.add((icon["sizes"], icon.get("purpose", "any")))
        for need in (("192x192", "any"), ("512x512", "any"), ("512x512", "maskable")):
            if need not in kinds:
                raise StepFailed("the manifest has no %s icon for %s" % need)

    def installable(self):
        errors = self.browser.cdp("Page.getInstallabilityErrors", {}).get("installabilityErrors", [])
        # Chromium judges installability from the manifest, the icons and the worker; it has
        # nothing more to say here, headless or not.
        if errors:
            raise StepFailed("Chromium finds the page not installable: %s" % errors)

    def texts_draw(self):
        with open(self.texts, encoding="utf-8") as f:
            texts = json.load(f)
        missing = self.browser.driver.execute_script(
            "return arguments[0].filter((t) => window.windsock.missingGlyphs(t) !== 0);", texts)
        if missing:
            raise StepFailed("%d of the game's %d texts have characters the font lacks, first: %r"
                             % (len(missing), len(texts), missing[:3]))
        if self.state()["missingGlyphs"] != 0:
            raise StepFailed("the painter found %d glyphs missing" % self.state()["missingGlyphs"])
        print("web.install: %d texts drawn, no glyph missing" % len(texts))

    def offline_play(self):
        b = self.browser
        self.port = self.server.port
        self.server.close()
        b.cdp("Network.enable", {})
        b.cdp("Network.emulateNetworkConditions", {"offline": True, "latency": 0, "downloadThroughput": -1,
                                                   "uploadThroughput": -1})
        self.load(again=True)
        self.wait_scene("Mainmenu", 60)
        self.tap("OnPlay")
        self.wait_scene("LevelsMenu", 30)
        self.tap("1")
        self.wait_scene("level1", 60)
        b.wait_for("the briefing's Play", lambda: self.rect("playbtninstrct"), 240)
        b.wait_for("the interstitial going", lambda: not self.state()["adShowing"] and self.rect("playbtninstrct"), 60)
        time.sleep(3)  # the interstitial comes a second after the briefing typed out
        b.wait_for("the interstitial going", lambda: not self.state()["adShowing"], 60)
        self.tap("playbtninstrct", timeout=60)
        b.wait_for("the briefing panel closing", lambda: not self.rect("playbtninstrct"), 20)
        self.touch_controls_shown()
        self.take_off()

    def new_build(self):
        b = self.browser
        index = os.path.join(self.page, "index.html")
        with open(index, encoding="utf-8") as f:
            text = f.read()
        with open(index, "w", encoding="utf-8") as f:
            f.write(text.replace("<title>", NEXT_BUILD_MARK + "\n<title>", 1))
        subprocess.run([self.cmake, "-DPAGE=" + self.page, "-DTEMPLATE=" + SW_TEMPLATE,
                        "-DFILES=" + ";".join(CACHED), "-P", PAGE_VERSION], check=True)
        new = version_of(self.page)
        if new == self.version:
            raise StepFailed("the changed page kept version %s" % new)
        b.cdp("Network.emulateNetworkConditions", {"offline": False, "latency": 0, "downloadThroughput": -1,
                                                   "uploadThroughput": -1})
        self.server = browser.PageServer(self.page, port=self.port)
        self.load(again=True)
        if b.js(NEXT_BUILD_SHOWN):
            raise StepFailed("the old build's worker let the new page in before the player chose")
        b.wait_for("the old worker still serving", lambda: b.js("window.windsock.install.version") == self.version, 10)

        def offered():
            if not b.js("window.windsock.install.updateReady"):
                b.js("navigator.serviceWorker.getRegistration().then((r) => r && r.update()), true")
                return None
            return b.js("(function () { const r = document.getElementById('reload').getBoundingClientRect();"
                        " return r.width > 0 ? {x: r.left + r.width / 2, y: r.top + r.height / 2} : null; })()")

        button = b.wait_for("the reload offered", offered, 60, interval=1)
        b.save_screenshot("update-offered.png")
        b.tap(button["x"], button["y"])
        b.wait_for("the new build's page", lambda: b.js(
            NEXT_BUILD_SHOWN + " && !!window.windsock && window.windsock.install.version"), 60)
        got = b.js("window.windsock.install.version")
        if got != new:
            raise StepFailed("after the reload the worker says %r, the new build is %r" % (got, new))
        names = b.driver.execute_async_script("const done = arguments[0]; caches.keys().then(done)")
        if names != ["windsock-" + new]:
            raise StepFailed("the caches after the update are %s" % names)
        b.wait_for("window.windsock.ready", lambda: b.js("!!(window.windsock && window.windsock.ready)"), 90)
        s = self.wait_scene("Mainmenu", 60)
        if s["sound"] != self.sound:
            raise StepFailed("the update lost the sound choice: %r, stored was %r" % (s["sound"], self.sound))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--page", required=True, help="the built page's folder")
    parser.add_argument("--texts", required=True, help="the build's list of the game's texts")
    parser.add_argument("--workdir", required=True, help="folder for the page's copy, profile, screenshots")
    parser.add_argument("--cmake", default="cmake", help="the cmake that names the new build's version")
    parser.add_argument("--timeout", type=float, default=720, help="the whole run's limit, seconds")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.page, "sw.js")):
        print("web.install: %s has no sw.js: build the web preset first" % args.page)
        return 1
    os.makedirs(args.workdir, exist_ok=True)

    return browser.run_steps("web.install", args.timeout,
                             lambda: Install(args.page, args.texts, args.workdir, args.cmake))

if __name__ == "__main__":
    sys.exit(main())
