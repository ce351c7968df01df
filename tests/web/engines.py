"""The three engines the page is tested in, behind one small interface, so
that every case is written once:

- chromium: Debian's Chromium, headless, through chromedriver and selenium;
- firefox: Debian's firefox-esr over WebDriver BiDi, through puppeteer-core
  in firefox_bridge.mjs, spoken to in JSON lines;
- webkit: WebKitGTK's MiniBrowser through WebKitWebDriver and selenium, on
  an X display of its own when there is none.

Scripts run in the page as the body of an async function: `arguments` holds
the values passed, `return` gives back one JSON value.
"""

import atexit
import json
import os
import subprocess
import shutil
import tempfile
import warnings

from selenium import webdriver
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import headless_chromium

# Debian's selenium warns of its own use of old arguments.
warnings.filterwarnings("ignore", category=DeprecationWarning, module="selenium")

HERE = os.path.dirname(os.path.abspath(__file__))
NAMES = ["chromium", "firefox", "webkit"]


class not_in_this_engine(Exception):
    """What the engine, or its driver, cannot do; the test skips saying why."""


def async_body(body):
    return f"(async function () {{ {body}\n}})"


class selenium_engine:
    """What chromium and webkit share: selenium's classic WebDriver."""

    keys = {
        "Tab": Keys.TAB,
        "Backspace": Keys.BACKSPACE,
        "Delete": Keys.DELETE,
        "ArrowDown": Keys.ARROW_DOWN,
        "ArrowUp": Keys.ARROW_UP,
        "Enter": Keys.ENTER,
    }

    def __init__(self, dark=False):
        self.dark = dark
        self.browser = self.start()
        self.browser.set_script_timeout(60)

    def quit(self):
        self.browser.quit()

    def goto(self, url):
        self.browser.get(url)

    def reload(self):
        self.browser.refresh()

    def run(self, body, *arguments):
        outcome = self.browser.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            f"{async_body(body)}.apply(null, Array.from(arguments).slice(0, -1)).then("
            " (value) => done({value: value === undefined ? null : value}),"
            " (error) => done({error: String(error && error.stack || error)}));",
            *arguments,
        )
        if "error" in outcome:
            raise AssertionError(f"script failed in {self.name}: {outcome['error']}")
        return outcome["value"]

    def type(self, selector, text):
        field = self.browser.find_element(By.CSS_SELECTOR, selector)
        for key in text:
            field.send_keys(key)

    def press(self, key):
        ActionChains(self.browser).send_keys(self.keys.get(key, key)).perform()

    def click(self, selector):
        self.browser.find_element(By.CSS_SELECTOR, selector).click()

    def choose_file(self, selector, path):
        # A file field takes the file's path as its keys.
        self.browser.find_element(By.CSS_SELECTOR, selector).send_keys(path)

    def screenshot(self, path):
        self.browser.get_screenshot_as_file(path)

    def accessible_name(self, element_id):
        return self.browser.find_element(By.ID, element_id).accessible_name


class chromium(selenium_engine):
    name = "chromium"

    def start(self):
        self.profile = tempfile.mkdtemp(prefix="tempo_libero_chromium.")
        # Scroll bars over the page, as on a phone, not beside it.
        arguments = ["--hide-scrollbars"] + (["--force-dark-mode"] if self.dark else [])
        return headless_chromium.start(
            self.profile,
            1024,
            768,
            chromium=os.environ.get("TEMPO_LIBERO_CHROMIUM", "/usr/bin/chromium"),
            chromedriver=os.environ.get("TEMPO_LIBERO_CHROMEDRIVER", "/usr/bin/chromedriver"),
            capabilities={"goog:loggingPrefs": {"browser": "ALL", "performance": "ALL"}},
            arguments=arguments,
        )

    def quit(self):
        super().quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    def viewport(self, width, height):
        self.browser.set_window_size(width, height)

    def errors(self):
        return [
            entry["message"] for entry in self.browser.get_log("browser") if entry["level"] == "SEVERE"
        ]

    def init_script(self, source):
        self.browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": source})

    def devtools(self, command, parameters):
        return self.browser.execute_cdp_cmd(command, parameters)


class display:
    """An X server for MiniBrowser when the test has no display, as under
    CI; started once per process, stopped at its end."""

    process = None

    @classmethod
    def ensure(cls):
        if os.environ.get("DISPLAY") or cls.process is not None:
            return
        read_end, write_end = os.pipe()
        cls.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=[write_end],
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        os.close(write_end)
        with os.fdopen(read_end) as number:
            os.environ["DISPLAY"] = ":" + number.readline().strip()
        atexit.register(cls.stop)

    @classmethod
    def stop(cls):
        if cls.process is not None:
            cls.process.terminate()
            cls.process.wait()
            cls.process = None


class webkit(selenium_engine):
    name = "webkit"
    # The narrowest window MiniBrowser keeps; phone sizes come from an
    # iframe of the phone's size instead.
    narrowest = 447

    def start(self):
        display.ensure()
        options = webdriver.WebKitGTKOptions()
        options.binary_location = os.environ.get(
            "TEMPO_LIBERO_MINIBROWSER", "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
        )
        options.add_argument("--automation")
        if self.dark:
            options.add_argument("--dark-mode")
        browser = webdriver.WebKitGTK(
            executable_path=os.environ.get("TEMPO_LIBERO_WEBKITDRIVER", "/usr/bin/WebKitWebDriver"),
            options=options,
        )
        browser.set_window_size(1024, 768)
        return browser

    def viewport(self, width, height):
        if width < self.narrowest:
            raise not_in_this_engine(f"MiniBrowser's window is never narrower than {self.narrowest} px")
        self.browser.set_window_size(width, height)

    def errors(self):
        raise not_in_this_engine("WebKitWebDriver gives no log of the page's console")

    def init_script(self, source):
        raise not_in_this_engine("WebKitWebDriver runs no script before the page's own")

    def devtools(self, command, parameters):
        raise not_in_this_engine("only Chromium has the devtools protocol")


class firefox:
    name = "firefox"

    def __init__(self, dark=False):
        self.requests = 0
        self.bridge = subprocess.Popen(
            ["node", os.path.join(HERE, "firefox_bridge.mjs"), json.dumps({"dark": dark})],
            stdin=subprocess.PIPE,
            stdout=subprocess.PIPE,
            text=True,
            cwd=HERE,
        )
        ready = self.bridge.stdout.readline()
        if not ready:
            raise RuntimeError("the Firefox bridge did not start")

    def call(self, op, **fields):
        self.requests += 1
        self.bridge.stdin.write(json.dumps({"id": self.requests, "op": op, **fields}) + "\n")
        self.bridge.stdin.flush()
        line = self.bridge.stdout.readline()
        if not line:
            raise RuntimeError(f"the Firefox bridge ended during {op}")
        answer = json.loads(line)
        if "error" in answer:
            raise AssertionError(f"{op} failed in firefox: {answer['error']}")
        return answer["value"]

    def quit(self):
        try:
            self.call("close")
        finally:
            self.bridge.stdin.close()
            self.bridge.wait(timeout=30)

    def goto(self, url):
        self.call("goto", url=url)

    def reload(self):
        self.call("reload")

    def run(self, body, *arguments):
        expression = f"{async_body(body)}.apply(null, {json.dumps(arguments)})"
        return self.call("evaluate", expression=expression)

    def type(self, selector, text):
        self.call("type", selector=selector, text=text)

    def press(self, key):
        self.call("press", key=key)

    def click(self, selector):
        self.call("click", selector=selector)

    def choose_file(self, selector, path):
        self.call("choose_file", selector=selector, path=path)

    def viewport(self, width, height):
        self.call("viewport", width=width, height=height)

    def screenshot(self, path):
        self.call("screenshot", path=path)

    def errors(self):
        return self.call("errors")

    def init_script(self, source):
        self.call("init_script", source=source)

    def accessible_name(self, element_id):
        raise not_in_this_engine(
            "Firefox over BiDi gives no computed label; see has_accessible_name"
        )

    def has_accessible_name(self, name):
        return self.call("has_accessible_name", name=name)

    def devtools(self, command, parameters):
        raise not_in_this_engine("only Chromium has the devtools protocol")


def start(name, dark=False):
    return {"chromium": chromium, "firefox": firefox, "webkit": webkit}[name](dark=dark)
