"""Two tabs of the page on one browser profile: tab B unlocks two levels with rewarded videos
while tab A still shows the menu it opened before; A then switches the sound and unlocks a level.
After a reload the stored progress holds B's level (A's saves never wrote it away) and A's
sound choice.

  tabs.py --page build/web/page --workdir FOLDER
"""

import argparse
import contextlib
import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402
import play  # noqa: E402
from browser import StepFailed  # noqa: E402


class Tabs(play.Play):
    def tap(self, name, timeout=20):
        """The mouse rather than a finger: a tab opened later has none of the first tab's phone
        emulation, and a click is the same to the game in every tab."""
        r = browser.wait_for_button(self.browser, name, timeout)
        self.browser.click(r["x"] + r["w"] / 2, r["y"] + r["h"] / 2)

    def settled(self):
        """Waits until the tab has handed its last save to the browser's storage."""
        self.browser.wait_for("the save reaching the storage", lambda: self.browser.js(
            "!(Module.windsockSync && Module.windsockSync.running)"), 30)

    def switch(self, handle):
        self.browser.driver.switch_to.window(handle)

    def unlock(self, levels):
        self.tap("OnPlay")
        self.wait_scene("LevelsMenu", 30)
        for _ in range(levels):
            before = self.state()["unlocked"]
            self.tap("UnlockBtn")
            self.wait_state("the progress rising from %d" % before,
                            lambda s: s["unlocked"] == before + 1, 60)
        return self.state()["unlocked"]

    def run(self):
        with self.step("tab A opens the menu"):
            self.load()
            self.wait_scene("Mainmenu", 30)
            tab_a = self.browser.driver.current_window_handle
        with self.step("tab B unlocks two levels"):
            self.browser.driver.switch_to.new_window("tab")
            tab_b = self.browser.driver.current_window_handle
            self.browser.open(self.url)
            self.wait_scene("Mainmenu", 60)
            unlocked_b = self.unlock(2)
            self.settled()
        with self.step("tab A switches the sound and unlocks a level"):
            self.switch(tab_a)
            before = self.state()
            self.tap("onClick")
            sound = self.wait_state("the sound changing", lambda s: s["sound"] != before["sound"], 20)["sound"]
            self.settled()
            # A opens one level more than it knew of: fewer than B did.
            self.unlock(1)
            self.settled()
        with self.step("a reload keeps both tabs' saves"):
            self.switch(tab_b)
            self.browser.driver.close()
            self.switch(tab_a)
            self.load(again=True)
            s = self.wait_scene("Mainmenu", 60)
            if s["unlocked"] < unlocked_b or s["sound"] != sound:
                raise StepFailed("after the reload unlocked is %r and sound %r; tab B had unlocked %r "
                                 "and tab A chose %r" % (s["unlocked"], s["sound"], unlocked_b, sound))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--page", required=True, help="the built page's folder")
    parser.add_argument("--workdir", required=True, help="folder for the profile and logs")
    args = parser.parse_args()
    os.makedirs(args.workdir, exist_ok=True)
    tabs = None
    try:
        tabs = Tabs(args.page, args.workdir)
        tabs.run()
        return 0
    except Exception as e:  # any fault ends the run with the step it happened in
        name = tabs.step_name if tabs else "start"
        print("web.tabs: step '%s' failed: %s: %s" % (name, type(e).__name__, e))
        if tabs:
            with contextlib.suppress(Exception):
                print("web.tabs: screenshot in " + tabs.browser.save_screenshot(
                    "failed-%s.png" % name.replace(" ", "-")))
                print("web.tabs: last state: %s" % json.dumps(tabs.state()))
        return 1
    finally:
        if tabs:
            tabs.close()


if __name__ == "__main__":
    sys.exit(main())
