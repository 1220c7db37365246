"""Headless Chromium driving a page of the web build, for the play test and the web figures.

A page folder is served from a local HTTP server on a free port of 127.0.0.1 for as long as the
session lives; Chromium (software WebGL 2 through SwiftShader) is driven through chromedriver,
with the browser's console and the page's uncaught errors collected, touch emulated through the
DevTools protocol and screenshots decoded here (no imaging library needed).
"""

import base64
import contextlib
import functools
import http.server
import json
import os
import shutil
import signal
import struct
import threading
import time
import zlib

CHROMIUM = os.environ.get("WINDSOCK_CHROMIUM", "/usr/bin/chromium")
CHROMEDRIVER = os.environ.get("WINDSOCK_CHROMEDRIVER", "/usr/bin/chromedriver")
CHROMIUM_FLAGS = ["--headless=new", "--no-sandbox", "--use-angle=swiftshader",
                  "--enable-unsafe-swiftshader", "--disable-gpu-sandbox",
                  "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                  "--mute-audio", "--autoplay-policy=no-user-gesture-required"]

# Installed before any script of the page runs, so errors thrown before the driver looks are
# kept too: uncaught exceptions and rejected promises, with their messages.
ERROR_TRAP = """
window.__playErrors = [];
window.addEventListener('error', function (e) {
  window.__playErrors.push('uncaught: ' + (e.message || e.type) +
                           (e.filename ? ' (' + e.filename + ':' + e.lineno + ')' : ''));
});
window.addEventListener('unhandledrejection', function (e) {
  window.__playErrors.push('unhandled rejection: ' + String(e.reason));
});
"""


# What the game's page offers a test (apps/windsock-web/PAGE.md): each scene opens under a
# loading cover that takes taps for its first 2 s of game time.
LOADING_COVERS = ("loadingscreen", "loadinglevelsscren", "loadingscreengm")


def page_rect(b, name):
    """The on-screen box of the page's UI element of that scene-object name, or None."""
    return b.js("window.windsock.rect(%s)" % json.dumps(name))


def wait_for_button(b, name, timeout):
    """Waits until the element is on screen and no loading cover lies over it; its box."""
    r = b.wait_for("%s on screen" % name, lambda: page_rect(b, name), timeout)
    b.wait_for("the loading cover going", lambda: not any(page_rect(b, c) for c in LOADING_COVERS), timeout)
    return r


class StepFailed(Exception):
    """A step of a browser session did not see what it waited for."""


def run_steps(label, timeout, make):
    """Runs `make().run()` within `timeout` seconds: 0 when every step held, else 1 after one
    line naming the step that failed, with a screenshot and the page's last state."""
    def out_of_time(*_):
        raise StepFailed("the whole run took longer than %g s" % timeout)

    signal.signal(signal.SIGALRM, out_of_time)
    signal.alarm(int(timeout))
    run = None
    try:
        run = make()
        run.run()
        return 0
    except Exception as e:  # any fault ends the run with the step it happened in
        name = run.step_name if run else "start"
        print("%s: step '%s' failed: %s: %s" % (label, name, type(e).__name__, e))
        if run:
            with contextlib.suppress(Exception):
                print("%s: screenshot in %s" % (label, run.browser.save_screenshot(
                    "failed-%s.png" % name.replace(" ", "-"))))
                print("%s: last state: %s" % (label, json.dumps(run.state())))
        return 1
    finally:
        signal.alarm(0)
        if run:
            with contextlib.suppress(Exception):
                run.close()


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".js": "text/javascript",
                             ".webmanifest": "application/manifest+json"})

    def end_headers(self):
        # A reload must fetch the page again rather than reuse what the first load left behind.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, *args):
        pass


class PageServer:
    """Serves one folder on 127.0.0.1 until closed, at a free port or the one given (the same
    origin again, as a site that comes back after an outage)."""

    def __init__(self, folder, extra=None, port=0):
        self.folder = folder
        self.extra = extra or {}
        handler = functools.partial(self._handler_class(), directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def _handler_class(self):
        extra = self.extra

        class Handler(_QuietHandler):
            def do_GET(self):
                path = self.path.split("?", 1)[0]
                if path in extra:
                    body = extra[path].encode()
                    self.send_response(200)
                    self.send_header("Content-Type", "text/html; charset=utf-8")
                    self.send_header("Content-Length", str(len(body)))
                    self.end_headers()
                    self.wfile.write(body)
                    return
                if path == "/favicon.ico" and not os.path.exists(os.path.join(self.directory, "favicon.ico")):
                    # Browsers ask for it on their own; its absence is no fault of the page.
                    self.send_response(204)
                    self.end_headers()
                    return
                super().do_GET()

        return Handler

    @property
    def port(self):
        return self.httpd.server_address[1]

    @property
    def url(self):
        return "http://127.0.0.1:%d/" % self.httpd.server_address[1]

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()
        self.thread.join(timeout=5)


class Browser:
    """One headless Chromium window of the given CSS size, its console collected; with touch, a
    phone's: touch points and a mobile viewport (which honours the page's viewport tag)."""

    def __init__(self, workdir, width, height, touch=False):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service

        self.workdir = workdir
        self.width, self.height = width, height
        self.console = []
        profile = os.path.join(workdir, "profile")
        shutil.rmtree(profile, ignore_errors=True)
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        # The screen as large as the window: a fullscreen page fills the screen, and headless
        # Chromium's default 800 x 600 one would leave part of a wider window outside it, where
        # touches find no page to take them.
        for flag in CHROMIUM_FLAGS + ["--user-data-dir=" + profile,
                                      "--window-size=%d,%d" % (width, height),
                                      "--screen-info={%dx%d}" % (max(width, height), max(width, height))]:
            options.add_argument(flag)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        service = Service(executable_path=CHROMEDRIVER, log_path=os.path.join(workdir, "chromedriver.log"))
        self.driver = webdriver.Chrome(service=service, options=options)
        self.driver.set_page_load_timeout(60)
        self.driver.set_script_timeout(30)
        self.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": ERROR_TRAP})
        self.mobile = touch
        self.resize(width, height)
        if touch:
            self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def resize(self, width, height, pixel_ratio=1):
        self.width, self.height = width, height
        self.cdp("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": height, "deviceScaleFactor": pixel_ratio, "mobile": self.mobile})

    def cdp(self, command, args=None):
        return self.driver.execute_cdp_cmd(command, args or {})

    def open(self, url):
        self.driver.get(url)

    def js(self, expression):
        return self.driver.execute_script("return (" + expression + ");")

    def wait_for(self, what, probe, timeout, interval=0.1):
        """Polls probe() until it gives a true value (returned) or timeout seconds pass."""
        deadline = time.monotonic() + timeout
        last = None
        while True:
            last = probe()
            if last:
                return last
            if time.monotonic() > deadline:
                raise StepFailed("%s: not seen within %g s" % (what, timeout))
            time.sleep(interval)

    def collect_console(self):
        """Moves new console entries into self.console; returns the serious ones among them."""
        entries = self.driver.get_log("browser")
        trapped = self.js("window.__playErrors ? window.__playErrors.splice(0) : []") or []
        self.console.extend(entries)
        serious = ["%s %s" % (e.get("level"), e.get("message")) for e in entries
                   if e.get("level") == "SEVERE"]
        return serious + trapped

    def console_text(self):
        return "\n".join("%s %s" % (e.get("level"), e.get("message")) for e in self.console)

    # Touch, in CSS pixels of the viewport; a point is (id, x, y).
    def touch(self, kind, points):
        self.cdp("Input.dispatchTouchEvent",
                 {"type": kind, "touchPoints": [{"x": x, "y": y, "id": i, "radiusX": 4, "radiusY": 4,
                                                 "force": 1} for i, x, y in points]})

    def tap(self, x, y):
        self.touch("touchStart", [(0, x, y)])
        time.sleep(0.1)
        self.touch("touchEnd", [])

    def click(self, x, y):
        """A left click of the mouse, moved there first as a hand would."""
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.cdp("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})
            time.sleep(0.05)

    def screenshot_png(self, scale=1.0):
        """The viewport as PNG bytes, scaled down by the browser when scale < 1."""
        args = {"format": "png"}
        if scale != 1.0:
            args["clip"] = {"x": 0, "y": 0, "width": self.width, "height": self.height, "scale": scale}
        return base64.b64decode(self.cdp("Page.captureScreenshot", args)["data"])

    def save_screenshot(self, name):
        path = os.path.join(self.workdir, name)
        with open(path, "wb") as f:
            f.write(self.screenshot_png())
        return path

    def close(self):
        try:
            self.driver.quit()
        except Exception:  # the browser may already be gone; nothing more to free
            pass


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def decode_png(data):
    """Decodes an 8-bit RGB or RGBA, non-interlaced PNG: (width, height, rows of RGB tuples)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, idat, header, ended = 8, [], None, False
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if len(body) != length:
            raise ValueError("PNG chunk %r is cut short" % kind)
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            ended = True
            break
        pos += 12 + length
    if header is None:
        raise ValueError("PNG without a header chunk")
    if not ended:
        raise ValueError("PNG is cut short before its end chunk")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError("PNG of depth %d, colour type %d, interlace %d is not handled"
                         % (depth, colour, interlace))
    bpp = 3 if colour == 2 else 4
    try:
        raw = zlib.decompress(b"".join(idat))
    except zlib.error as e:
        raise ValueError("PNG image data does not inflate: %s" % e) from None
    stride = width * bpp
    if len(raw) != height * (stride + 1):
        raise ValueError("PNG image data holds %d bytes, %d expected" % (len(raw), height * (stride + 1)))
    previous = bytearray(stride)
    rows = []
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        line = bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 0xFF
        elif kind == 2:
            line = bytearray((a + b) & 0xFF for a, b in zip(line, previous))
        elif kind == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + previous[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                upleft = previous[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + _paeth(left, previous[i], upleft)) & 0xFF
        elif kind != 0:
            raise ValueError("PNG row %d has unknown filter %d" % (y, kind))
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, bpp)])
        previous = line
    return width, height, rows


def colour_kind(rgb):
    """Which part of a flight picture a pixel's colour looks like: sky, ground, hud or None."""
    r, g, b = rgb
    if min(r, g, b) >= 200:
        return "hud"  # the instruments' and labels' near-white text
    if b > r + 25 and b >= g and b > 110:
        return "sky"
    if g > b + 12 and g >= r - 10:
        return "ground"  # grass
    if r > b + 20 and g > b + 5 and max(r, g, b) < 200:
        return "ground"  # earth, sand, tarmac edges
    return None


def colour_census(rows):
    """Share of the picture's pixels of each kind, and how many distinct colours it holds."""
    counts = {"sky": 0, "ground": 0, "hud": 0}
    distinct = set()
    total = 0
    for row in rows:
        for rgb in row:
            total += 1
            distinct.add((rgb[0] >> 3, rgb[1] >> 3, rgb[2] >> 3))
            kind = colour_kind(rgb)
            if kind:
                counts[kind] += 1
    shares = {k: v / total for k, v in counts.items()} if total else counts
    return shares, len(distinct)
