"""Plays the browser page in headless Chromium the way a player on a phone held sideways would:
the page loads without a console error, the main menu shows, the sound switch is tapped, Play,
a rewarded video unlocks level 2, level 1, the briefing types itself out, a take-off with one
finger on the throttle and one on the stick, a screenshot that shows sky, ground and
instruments, the turn-your-device hint upright, and after a reload the sound choice and the
progress are still there; the settings page inverts pitch and keeps it over a reload; then a
desktop window worked by the mouse, its settings page opened and closed.

  play.py --page build/web/page --workdir FOLDER [--timeout SECONDS]

A failing step names itself and leaves failed-<step>.png and console.txt in the work folder.
"""

import argparse
import contextlib
import os
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
from browser import StepFailed  # noqa: E402

# A phone held sideways (844 x 390 CSS px): smaller than a desktop window, so software WebGL on
# a two-core machine keeps a useful frame rate. The game's clock runs slower than the wall's when
# frames are slow, so the waits below are generous.
WIDTH, HEIGHT = 844, 390
TOUCH_CONTROLS = ("touch.stick", "touch.throttle", "touch.yaw.left", "touch.yaw.right",
                  "touch.brake", "touch.pause")
# The smallest box a thumb is sure to hit, and the smallest text read at arm's length, CSS pixels.
MIN_TARGET = 44
MIN_TEXT = 14


class Play:
    NAME = "web.play"

    def __init__(self, page, workdir):
        self.workdir = workdir
        self.server = browser.PageServer(page)
        self.browser = browser.Browser(workdir, WIDTH, HEIGHT, touch=True)
        self.url = self.server.url + "index.html?touch=1"
        self.step_name = "start"

    def close(self):
        with open(os.path.join(self.workdir, "console.txt"), "w") as f:
            f.write(self.browser.console_text() + "\n")
        self.browser.close()
        self.server.close()

    @contextlib.contextmanager
    def step(self, name):
        self.step_name = name
        started = time.monotonic()
        yield
        errors = self.browser.collect_console()
        if errors:
            raise StepFailed("the page reported errors:\n  " + "\n  ".join(errors))
        print("%s: %-36s ok (%.1f s)" % (self.NAME, name, time.monotonic() - started), flush=True)

    def state(self):
        return self.browser.js("window.windsock && window.windsock.ready ? window.windsock.state() : null")

    def rect(self, name):
        return browser.page_rect(self.browser, name)

    def wait_state(self, what, test, timeout):
        return self.browser.wait_for(what, lambda: (lambda s: s if s and test(s) else None)(self.state()),
                                     timeout)

    def wait_scene(self, scene, timeout):
        return self.wait_state("scene %s" % scene, lambda s: s["scene"] == scene, timeout)

    def tap(self, name, timeout=20):
        """Taps the middle of a UI element once it is on screen, with a finger that does not move:
        on a phone the browser holds back the small moves of a tap, so pages see none."""
        r = browser.wait_for_button(self.browser, name, timeout)
        self.browser.tap(r["x"] + r["w"] / 2, r["y"] + r["h"] / 2)

    def load(self, again=False):
        if again:
            self.browser.driver.refresh()
        else:
            self.browser.open(self.url)
        self.browser.wait_for("window.windsock.ready", lambda: self.browser.js(
            "!!(window.windsock && window.windsock.ready)"), 90)
        # Without a viewport tag a phone lays the page out 980 px wide and shows it shrunk.
        size = self.browser.js("[innerWidth, innerHeight]")
        if size != [WIDTH, HEIGHT]:
            raise StepFailed("on a %dx%d phone screen the page is laid out %dx%d: is its viewport "
                             "tag missing?" % (WIDTH, HEIGHT, size[0], size[1]))
        self.canvas_fills(WIDTH, HEIGHT, 1)

    def canvas_fills(self, width, height, ratio):
        """The canvas covers the window and has a pixel for each of the screen's."""
        probe = ("(function () { const c = document.querySelector('canvas'), r = c.getBoundingClientRect();"
                 " return [r.left, r.top, r.width, r.height, c.width, c.height]; })()")
        wanted = [0, 0, width, height, width * ratio, height * ratio]

        def fits():
            got = self.browser.js(probe)
            return got if all(abs(a - b) <= 1 for a, b in zip(got, wanted)) else None

        try:
            self.browser.wait_for("the canvas filling the window", fits, 5)
        except StepFailed:
            raise StepFailed("in a %dx%d window at pixel ratio %g the canvas is %s (left, top, CSS "
                             "width and height, pixels across and down), %s wanted"
                             % (width, height, ratio, self.browser.js(probe), wanted)) from None

    def run(self):
        with self.step("page loads"):
            self.load()
        with self.step("main menu appears"):
            self.wait_scene("Mainmenu", 30)
            self.browser.wait_for("the Play button", lambda: self.rect("OnPlay"), 10)
            self.thumb_sized("main menu", "OnPlay")
        with self.step("sound switch taps and stores"):
            before = self.state()
            self.tap("onClick")
            after = self.wait_state("the sound setting changing from %r" % before["sound"],
                                    lambda s: s["sound"] != before["sound"], 20)
            self.sound = after["sound"]
            # What the page's audio plays at follows the switch at once, before any clip plays.
            heard = self.browser.js("window.windsockAudio.volume")
            wanted = 0 if self.sound == "muted" else 1
            if heard is None or abs(heard - wanted) > 1e-3:
                raise StepFailed("with the sound %s the page's audio plays at %r, %r wanted"
                                 % (self.sound, heard, wanted))
        with self.step("Play opens the level select"):
            self.tap("OnPlay")
            self.wait_scene("LevelsMenu", 30)
            self.thumb_sized("level select", "UnlockBtn")
        with self.step("a rewarded video unlocks a level"):
            before = self.state()["unlocked"]
            self.tap("UnlockBtn")
            after = self.wait_state("the stored progress rising from %d" % before,
                                    lambda s: s["unlocked"] == before + 1, 60)
            self.browser.wait_for("lock%d going" % (before + 2), lambda: not self.rect("lock%d" % (before + 2)), 20)
            self.unlocked = after["unlocked"]
        with self.step("level 1 opens"):
            self.tap("1")
            self.wait_scene("level1", 60)
        with self.step("briefing types out"):
            self.briefing_types_out()
            self.thumb_sized("briefing", "playbtninstrct", timeout=240)
            self.tap("playbtninstrct", timeout=240)
            self.browser.wait_for("the briefing panel closing", lambda: not self.rect("playbtninstrct"), 20)
        with self.step("touch controls are shown"):
            self.touch_controls_shown()
        with self.step("take-off with stick and throttle"):
            self.take_off()
        with self.step("screenshot shows a flight"):
            self.screenshot_shows_flight()
        with self.step("portrait shows the turn hint"):
            self.portrait_hint()
        with self.step("Quit then Yes goes back to the title screen"):
            if self.rect("onresume"):
                self.tap("onresume")
                self.browser.wait_for("the pause panel closing", lambda: not self.rect("onresume"), 20)
            self.tap("openquitpanel")
            self.thumb_sized("quit dialog", "onyes")
            self.tap("onyes")
            self.wait_scene("Mainmenu", 30)
        with self.step("free roam has a walking stick and a jump button"):
            self.tap("Restart")
            self.wait_scene("GamePlay", 60)
            rects = {name: self.browser.wait_for(name, lambda n=name: self.rect(n), 20)
                     for name in ("touch.stick", "touch.jump")}
            small = ["%s %gx%g" % (n, r["w"], r["h"]) for n, r in rects.items()
                     if r["w"] < MIN_TARGET or r["h"] < MIN_TARGET]
            if small:
                raise StepFailed("touch targets under %d CSS px: %s" % (MIN_TARGET, ", ".join(small)))
            self.thumb_sized("free roam", "Open")
        with self.step("reload keeps sound and progress"):
            self.load(again=True)
            s = self.wait_scene("Mainmenu", 30)
            if (s["sound"], s["unlocked"]) != (self.sound, self.unlocked):
                raise StepFailed("after the reload sound is %r and unlocked %r, stored were %r and %r"
                                 % (s["sound"], s["unlocked"], self.sound, self.unlocked))
        with self.step("settings page keeps a change over a reload"):
            self.settings_kept()
        with self.step("a desktop window plays by mouse"):
            self.desktop_window()

    def desktop_window(self):
        """A desktop browser of the common 1280 x 720 size, no touch: no touch controls, the
        canvas fills the window, and the mouse works the menu."""
        self.browser.close()
        self.browser = browser.Browser(self.workdir, 1280, 720)
        self.browser.open(self.server.url + "index.html")
        self.browser.wait_for("window.windsock.ready", lambda: self.browser.js(
            "!!(window.windsock && window.windsock.ready)"), 90)
        self.canvas_fills(1280, 720, 1)
        if self.wait_scene("Mainmenu", 30)["touch"]:
            raise StepFailed("touch controls are on in a browser without touch")
        self.click("settings")
        self.wait_state("the settings page opening", lambda s: s["settingsOpen"], 20)
        with open(os.path.join(self.workdir, "settings-1280x720.png"), "wb") as f:
            f.write(self.browser.screenshot_png())
        self.click("settings.back")
        self.wait_state("the settings page closing", lambda s: not s["settingsOpen"], 20)
        self.click("OnPlay")
        self.wait_scene("LevelsMenu", 30)
        # Fullscreen comes with the first tap on a phone; a mouse click leaves the window be.
        asked = self.browser.js("window.windsock.install.fullscreen")
        if asked != "not asked":
            raise StepFailed("clicks of the mouse took the desktop window fullscreen (%r)" % asked)

    def click(self, name):
        r = browser.wait_for_button(self.browser, name, 20)
        self.browser.click(r["x"] + r["w"] / 2, r["y"] + r["h"] / 2)

    def settings_kept(self):
        """Settings from the main menu: invert pitch flips, is stored at once, and after a reload
        the page reads it back."""
        self.tap("settings")
        self.wait_state("the settings page opening", lambda s: s["settingsOpen"], 20)
        self.thumb_sized("settings page", "settings.invertpitch")
        wanted = "off" if self.state()["invertPitch"] == "on" else "on"
        self.tap("settings.invertpitch")
        self.wait_state("invert pitch stored as %r" % wanted, lambda s: s["invertPitch"] == wanted, 20)
        self.tap("settings.back")
        self.wait_state("the settings page closing", lambda s: not s["settingsOpen"], 20)
        self.load(again=True)
        s = self.wait_scene("Mainmenu", 30)
        if s["invertPitch"] != wanted:
            raise StepFailed("after the reload invert pitch is %r, stored was %r" % (s["invertPitch"], wanted))

    def thumb_sized(self, screen, landmark, timeout=20):
        """Once `landmark` is on screen: every button, tile and row a tap reaches is big enough
        for a thumb and no text is smaller than MIN_TEXT; a screenshot of the screen is kept."""
        mark = browser.wait_for_button(self.browser, landmark, timeout)
        time.sleep(0.3)  # a frame or two drawn with the screen settled
        targets = self.browser.js("window.windsock.targets()")
        if mark not in [t["rect"] for t in targets]:
            raise StepFailed("the %s's %s is not among the page's tap targets" % (screen, landmark))
        small = ["%s %gx%g" % (t["name"], t["rect"]["w"], t["rect"]["h"]) for t in targets
                 if t["rect"]["w"] < MIN_TARGET or t["rect"]["h"] < MIN_TARGET]
        if small:
            raise StepFailed("on the %s, tap targets under %d CSS px: %s"
                             % (screen, MIN_TARGET, ", ".join(small)))
        text = self.state()["smallestText"]
        if not MIN_TEXT <= text:
            raise StepFailed("on the %s the smallest text is %.1f CSS px, %d wanted"
                             % (screen, text, MIN_TEXT))
        with open(os.path.join(self.workdir, "%s-%dx%d.png" % (screen.replace(" ", "-"), WIDTH, HEIGHT)),
                  "wb") as f:
            f.write(self.browser.screenshot_png())

    def briefing_types_out(self):
        lengths = []
        deadline = time.monotonic() + 60
        while len(set(lengths)) < 3:
            s = self.state()
            if s["scene"] != "level1":
                raise StepFailed("left the level scene while the briefing typed (%s)" % s["scene"])
            if not lengths or len(s["briefing"]) != lengths[-1]:
                if lengths and len(s["briefing"]) < lengths[-1]:
                    raise StepFailed("the briefing shrank from %d to %d characters"
                                     % (lengths[-1], len(s["briefing"])))
                lengths.append(len(s["briefing"]))
            if time.monotonic() > deadline:
                raise StepFailed("the briefing did not grow: lengths seen %s" % lengths)
            time.sleep(0.05)

    def touch_controls_shown(self):
        s = self.state()
        if not s["touch"]:
            raise StepFailed("the page did not switch touch controls on")
        rects = {name: self.rect(name) for name in TOUCH_CONTROLS}
        missing = [name for name, r in rects.items() if not r]
        if missing:
            raise StepFailed("touch controls not on screen: %s" % ", ".join(missing))
        for name, r in rects.items():
            if r["x"] < 0 or r["y"] < 0 or r["x"] + r["w"] > WIDTH + 1 or r["y"] + r["h"] > HEIGHT + 1:
                raise StepFailed("%s lies outside the %dx%d window: %s" % (name, WIDTH, HEIGHT, r))
        small = ["%s %gx%g" % (name, r["w"], r["h"]) for name, r in rects.items()
                 if r["w"] < MIN_TARGET or r["h"] < MIN_TARGET]
        if small:
            raise StepFailed("touch targets under %d CSS px: %s" % (MIN_TARGET, ", ".join(small)))
        stick, throttle = rects["touch.stick"], rects["touch.throttle"]
        if (stick["x"] < throttle["x"] + throttle["w"] and throttle["x"] < stick["x"] + stick["w"]
                and stick["y"] < throttle["y"] + throttle["h"] and throttle["y"] < stick["y"] + stick["h"]):
            raise StepFailed("the stick %s and the throttle %s overlap, so two thumbs cannot hold both"
                             % (stick, throttle))
        self.controls = rects

    def take_off(self):
        stick, throttle = self.controls["touch.stick"], self.controls["touch.throttle"]
        sx, sy = stick["x"] + stick["w"] / 2, stick["y"] + stick["h"] / 2
        tx = throttle["x"] + throttle["w"] / 2
        low, high = throttle["y"] + throttle["h"] * 0.95, throttle["y"] + throttle["h"] * 0.05
        start = self.state()
        b = self.browser
        # Both thumbs down at once; the throttle thumb slides to full while the stick stays centred.
        b.touch("touchStart", [(1, tx, low), (2, sx, sy)])
        for i in range(1, 11):
            b.touch("touchMove", [(1, tx, low + (high - low) * i / 10), (2, sx, sy)])
            time.sleep(0.03)
        try:
            # The aircraft flies from about 30 m/s; the runway is long enough to reach it.
            rolling = self.wait_state("airspeed rising from %.1f to 30 m/s" % start["airspeed"],
                                      lambda s: s["airspeed"] > 30, 150)
            # Stick pulled back (towards the player, down the screen) over half its travel,
            # throttle still held.
            for i in range(1, 6):
                b.touch("touchMove", [(1, tx, high), (2, sx, sy + stick["h"] * 0.3 * i / 5)])
                time.sleep(0.03)
            self.wait_state("height rising above %.1f m" % (rolling["height"] + 5),
                            lambda s: s["height"] > rolling["height"] + 5, 150)
        finally:
            b.touch("touchEnd", [])

    def screenshot_shows_flight(self):
        png = self.browser.screenshot_png(scale=0.25)
        with open(os.path.join(self.workdir, "flight.png"), "wb") as f:
            f.write(self.browser.screenshot_png())
        _, _, rows = browser.decode_png(png)
        shares, distinct = browser.colour_census(rows)
        summary = "sky %.1f%%, ground %.1f%%, instruments %.2f%%, %d colours" % (
            shares["sky"] * 100, shares["ground"] * 100, shares["hud"] * 100, distinct)
        print("web.play: screenshot: " + summary)
        if shares["sky"] < 0.05 or shares["ground"] < 0.03 or shares["hud"] < 0.001 or distinct < 64:
            raise StepFailed("the screenshot does not look like a flight: " + summary)

    def portrait_hint(self):
        # Turned upright on a screen of twice the pixel density: the hint shows and the canvas
        # follows both the new shape and the density.
        self.browser.resize(HEIGHT, WIDTH, 2)
        try:
            self.wait_state("the turn-your-device hint in portrait", lambda s: s["portraitHint"], 10)
            self.canvas_fills(HEIGHT, WIDTH, 2)
        finally:
            self.browser.resize(WIDTH, HEIGHT)
        self.wait_state("the hint going in landscape", lambda s: not s["portraitHint"], 10)
        self.canvas_fills(WIDTH, HEIGHT, 1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--page", required=True, help="the built page's folder")
    parser.add_argument("--workdir", required=True, help="folder for the profile, screenshots, logs")
    parser.add_argument("--timeout", type=float, default=720, help="the whole run's limit, seconds")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.page, "index.html")):
        print("web.play: %s has no index.html: build the web preset first" % args.page)
        return 1
    os.makedirs(args.workdir, exist_ok=True)

    return browser.run_steps("web.play", args.timeout, lambda: Play(args.page, args.workdir))

if __name__ == "__main__":
    sys.exit(main())
