"""A small WebDriver BiDi client for Debian's headless Firefox (firefox-esr), over python3-websocket: a fresh
profile of its own, a page loaded to its end, real key presses, a script evaluated in the page, the page's
script errors collected. Every wait is bounded, and the browser and its profile are gone when the block
ends, whichever way it ends.

    with Firefox(directory, prefs={"javascript.enabled": False}) as firefox:
        firefox.navigate("file:///...")
        firefox.keys(TAB + "1/2" + ENTER)
        text = firefox.evaluate("document.title")
"""

import json
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

import websocket

# Quiet: no first-run pages, no question of the default browser, no reports, no updates. The remote agent
# adds its own recommended settings for automation on top of these.
QUIET_PREFS = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.disabledForTesting": True,
    "browser.safebrowsing.update.enabled": False,
}
# WebDriver's codes of the keys that are not characters.
TAB, ENTER = "\ue004", "\ue007"


class BidiError(Exception):
    pass


def executable():
    for name in ("firefox-esr", "firefox"):
        path = shutil.which(name)
        if path:
            return path
    raise BidiError("no firefox-esr (Debian: firefox-esr)")


def user_js(prefs):
    return "".join("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value)) for name, value in prefs.items())


class Firefox:
    """Headless Firefox driven through WebDriver BiDi; the profile is a new directory inside `directory`."""

    def __init__(self, directory, prefs=None, width=794, height=1123, timeout=60):
        self.deadline = time.monotonic() + timeout
        self.profile = tempfile.mkdtemp(prefix="firefox-profile-", dir=directory)
        self.process = None
        self.socket = None
        self.last_id = 0
        self.script_errors = []
        self.width, self.height = width, height
        with open(os.path.join(self.profile, "user.js"), "w", encoding="utf-8") as f:
            f.write(user_js({**QUIET_PREFS, **(prefs or {})}))
        self.errors = open(os.path.join(self.profile, "stderr.log"), "w+b")

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exception):
        self.close()

    def left(self):
        left = self.deadline - time.monotonic()
        if left <= 0:
            raise BidiError("Firefox ran out of time")
        return left

    def start(self):
        environment = dict(os.environ, MOZ_HEADLESS="1", MOZ_CRASHREPORTER_DISABLE="1")
        # A session of its own, so that closing kills the content processes with it.
        self.process = subprocess.Popen(
            [executable(), "--headless", "--no-remote", "-profile", self.profile, "--remote-debugging-port", "0",
             "about:blank"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=self.errors,
            env=environment, start_new_session=True)
        address = None
        while address is None:
            self.errors.seek(0)
            found = re.search(rb"WebDriver BiDi listening on (ws://\S+)", self.errors.read())
            if found:
                address = found.group(1).decode()
            elif self.process.poll() is not None:
                self.errors.seek(0)
                raise BidiError("Firefox ended with status %d before listening: %s"
                                % (self.process.returncode, self.errors.read()[-500:].decode(errors="replace")))
            else:
                self.left()
                time.sleep(0.05)
        # Firefox refuses a handshake that names an origin it was not told to allow.
        self.socket = websocket.create_connection(address.rstrip("/") + "/session", timeout=self.left(),
                                                  suppress_origin=True)
        self.call("session.new", {"capabilities": {}})
        self.call("session.subscribe", {"events": ["log.entryAdded"]})
        # The window Firefox opens at its start is not focused when headless, and without focus a key does not
        # press a button; a window opened over BiDi is focused.
        self.context = self.call("browsingContext.create", {"type": "window"})["context"]
        self.call("browsingContext.setViewport",
                  {"context": self.context, "viewport": {"width": self.width, "height": self.height}})

    def call(self, method, params):
        """One command and its answer; of the events that come between, the script errors are kept."""
        self.last_id += 1
        self.socket.settimeout(self.left())
        self.socket.send(json.dumps({"id": self.last_id, "method": method, "params": params}))
        while True:
            self.socket.settimeout(self.left())
            message = json.loads(self.socket.recv())
            if message.get("method") == "log.entryAdded" and message["params"].get("level") == "error":
                self.script_errors.append(message["params"].get("text", ""))
            if message.get("id") != self.last_id:
                continue
            if message.get("type") != "success":
                raise BidiError("%s: %s %s" % (method, message.get("error"), message.get("message")))
            return message["result"]

    def navigate(self, url):
        self.call("browsingContext.navigate", {"context": self.context, "url": url, "wait": "complete"})

    def keys(self, text):
        """Real key presses, one after the other: characters, or keys such as TAB and ENTER."""
        actions = []
        for key in text:
            actions += [{"type": "keyDown", "value": key}, {"type": "keyUp", "value": key}]
        self.call("input.performActions",
                  {"context": self.context, "actions": [{"type": "key", "id": "keyboard", "actions": actions}]})

    def evaluate(self, expression):
        """The value of a script expression that gives a string, number, boolean or null. It runs in a
        sandbox of its own, which sees the page's DOM and works with the page's script disabled too."""
        result = self.call("script.evaluate", {"expression": expression, "awaitPromise": False,
                                               "target": {"context": self.context, "sandbox": "test"}})
        if result.get("type") == "exception":
            raise BidiError("script: " + result["exceptionDetails"].get("text", ""))
        value = result["result"]
        if value["type"] not in ("string", "number", "boolean", "null"):
            raise BidiError("script gave a %s" % value["type"])
        return value.get("value")

    def close(self):
        if self.socket is not None:
            try:
                self.socket.settimeout(5)
                self.socket.send(json.dumps({"id": self.last_id + 1, "method": "browser.close", "params": {}}))
            except (OSError, websocket.WebSocketException):
                pass
            self.socket.close()
        if self.process is not None:
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                pass
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.process.wait()
        self.errors.close()
        shutil.rmtree(self.profile, ignore_errors=True)
