"""The page as people use it, in Debian's headless Chromium driven by
selenium: typed answers, the holiday wording, fields that do not read, the
address, a page opened from disk, offline use, privacy, accessibility and a
phone's width.

Run by CTest, one test case class at a time:
    python3 page_test.py CLASS
with TEMPO_LIBERO_SITE (the built site) and TEMPO_LIBERO_AXE (axe.min.js)
in the environment.
"""

import functools
import http.server
import json
import os
import shutil
import tempfile
import threading
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

import headless_chromium

SITE = os.environ["TEMPO_LIBERO_SITE"]
EXAMPLE = "inizio=18:30&dormire=23&pasti=1:15&festivo=2"
EXAMPLE_LINES = [
    "Tempo libero: 3h 15m",
    "Tempo passioni/studio: 2h 10m",
    "Tempo creatività: 1h 6m",
]
TIME_FIELDS = [
    "inizio-ore",
    "inizio-minuti",
    "dormire-ore",
    "dormire-minuti",
    "pasti-ore",
    "pasti-minuti",
]
WAKING_UP = "Quando ti sei svegliato?"
COMING_HOME = "A che ora torni a casa?"


class quiet_handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *arguments):
        pass


class site_server:
    """The site served over HTTP on a free local port, as any static server
    would serve it."""

    def __init__(self):
        handler = functools.partial(quiet_handler, directory=SITE)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.origin = f"http://127.0.0.1:{self.server.server_port}"
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        if self.server is not None:
            self.server.shutdown()
            self.server.server_close()
            self.server = None


def start_chromium(profile, width=1024, height=768):
    return headless_chromium.start(
        profile,
        width,
        height,
        chromium=os.environ.get("TEMPO_LIBERO_CHROMIUM", "/usr/bin/chromium"),
        chromedriver=os.environ.get("TEMPO_LIBERO_CHROMEDRIVER", "/usr/bin/chromedriver"),
        capabilities={"goog:loggingPrefs": {"browser": "ALL", "performance": "ALL"}},
    )


class page_case(unittest.TestCase):
    """A browser with a fresh profile and the site served for each test."""

    def setUp(self):
        self.profile = tempfile.mkdtemp(prefix="tempo_libero_chromium.")
        self.server = site_server()
        self.browser = start_chromium(self.profile)
        self.addCleanup(self.finish)

    def finish(self):
        self.browser.quit()
        self.server.stop()
        shutil.rmtree(self.profile, ignore_errors=True)

    def open(self, query=""):
        self.browser.get(f"{self.server.origin}/index.html" + (f"?{query}" if query else ""))
        self.wait_for_core()

    def wait_for_core(self):
        # The results are busy until the core has loaded and shown them.
        self.wait_until(
            lambda: self.browser.execute_script(
                "const results = document.getElementById('resoconto');"
                "return results !== null && !results.hasAttribute('aria-busy')"
            ),
            "waiting for the core",
        )

    def wait_until(self, condition, message=""):
        WebDriverWait(self.browser, 10).until(lambda _: condition(), message)

    def element(self, element_id):
        return self.browser.find_element(By.ID, element_id)

    def result_lines(self):
        text = self.element("risultati").get_attribute("textContent")
        return text.split("\n") if text else []

    def wait_for_lines(self, lines):
        self.wait_until(lambda: self.result_lines() == lines, f"waiting for {lines}")

    def type_keys(self, element_id, text):
        field = self.element(element_id)
        for key in text:
            field.send_keys(key)

    def clear(self, element_id):
        field = self.element(element_id)
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(Keys.DELETE)

    def fill(self, answers):
        """Types the six answers key by key, clearing each field first."""
        for element_id, text in zip(TIME_FIELDS, answers):
            self.clear(element_id)
            self.type_keys(element_id, text)

    def field_values(self):
        return [self.element(element_id).get_attribute("value") for element_id in TIME_FIELDS]


class typed_answers(page_case):
    def test_figures_follow_every_keystroke(self):
        self.open()
        for element_id, text in zip(TIME_FIELDS[:4], ["18", "30", "23", "0"]):
            self.type_keys(element_id, text)
        self.assertEqual(self.result_lines(), [])
        # The third hours field completes the answers: empty minutes are 0.
        self.type_keys("pasti-ore", "1")
        self.wait_for_lines(
            ["Tempo libero: 3h 30m", "Tempo passioni/studio: 2h 20m", "Tempo creatività: 1h 10m"]
        )
        self.type_keys("pasti-minuti", "1")
        self.wait_for_lines(
            ["Tempo libero: 3h 29m", "Tempo passioni/studio: 2h 19m", "Tempo creatività: 1h 10m"]
        )
        self.type_keys("pasti-minuti", "5")
        self.wait_for_lines(EXAMPLE_LINES)
        self.element("pasti-ore").send_keys(Keys.BACKSPACE)
        self.wait_for_lines([])

    def test_figures_are_the_consoles(self):
        cases = {
            "the example": (["18", "30", "23", "0", "1", "15"], EXAMPLE_LINES),
            "bedtime after midnight": (
                ["20", "0", "1", "0", "0", "0"],
                ["Tempo libero: 5h 0m", "Tempo passioni/studio: 3h 20m", "Tempo creatività: 1h 40m"],
            ),
            "both borrows, odd minutes shown one higher": (
                ["7", "45", "22", "15", "2", "50"],
                ["Tempo libero: 11h 40m", "Tempo passioni/studio: 7h 46m", "Tempo creatività: 3h 54m"],
            ),
            "blanks, signs and leading zeros": (
                [" 08 ", "+0", "023", "", "01", "-0"],
                ["Tempo libero: 14h 0m", "Tempo passioni/studio: 9h 20m", "Tempo creatività: 4h 40m"],
            ),
            "a million hours and more, in the console's exponent form": (
                ["0", "0", "0", "0", "-2000000", "0"],
                [
                    "Tempo libero: 2e+06h 0m",
                    "Tempo passioni/studio: 1333333h 20m",
                    "Tempo creatività: 666666h 40m",
                ],
            ),
        }
        self.open()
        for name, (answers, lines) in cases.items():
            with self.subTest(name):
                self.fill(answers)
                self.wait_for_lines(lines)

    def test_picture_splits_two_to_one_and_shows_no_share_of_nothing(self):
        self.open(EXAMPLE)
        self.wait_for_lines(EXAMPLE_LINES)
        picture = self.element("grafico")
        self.assertTrue(picture.is_displayed())
        study = float(self.element("barra-studio").get_attribute("width"))
        creativity = float(self.element("barra-creativita").get_attribute("width"))
        self.assertAlmostEqual(study, 200, delta=0.5)
        self.assertAlmostEqual(creativity, 100, delta=0.5)
        caption = self.element("grafico-testo").text
        self.assertIn("2h 10m", caption)
        self.assertIn("1h 6m", caption)
        self.assertEqual(
            self.element("grafico-barra").get_attribute("aria-labelledby"), "grafico-testo"
        )

        for name, answers in {
            "no free time": ["22", "0", "22", "0", "0", "0"],
            "meals longer than the span": ["18", "0", "20", "0", "3", "0"],
        }.items():
            with self.subTest(name):
                self.fill(answers)
                self.wait_until(lambda: self.result_lines()[:1] != EXAMPLE_LINES[:1])
                self.assertEqual(self.element("barra-studio").get_attribute("width"), "0")
                self.assertEqual(self.element("barra-creativita").get_attribute("width"), "0")
                self.assertIn("Non resta tempo libero", self.element("grafico-testo").text)

    def test_keyboard_alone_reaches_every_answer_in_order(self):
        self.open()
        order = []
        for _ in range(7):
            ActionChains(self.browser).send_keys(Keys.TAB).perform()
            active = self.browser.switch_to.active_element
            order.append(active.get_attribute("id") or active.get_attribute("name"))
        self.assertEqual(order, ["festivo"] + TIME_FIELDS)


class holiday_wording(page_case):
    def test_choice_changes_only_the_start_question(self):
        self.open(EXAMPLE)
        self.wait_for_lines(EXAMPLE_LINES)
        question = self.element("inizio-domanda")
        self.assertEqual(question.text, COMING_HOME)
        self.assertTrue(
            self.browser.find_element(By.CSS_SELECTOR, 'input[name="festivo"][value="2"]').is_selected()
        )
        self.browser.find_element(By.CSS_SELECTOR, 'input[name="festivo"][value="1"]').click()
        self.wait_until(lambda: question.text == WAKING_UP)
        self.assertEqual(self.result_lines(), EXAMPLE_LINES)
        # From the keyboard: the arrow keys move the choice back.
        self.browser.switch_to.active_element.send_keys(Keys.ARROW_DOWN)
        self.wait_until(lambda: question.text == COMING_HOME)
        self.assertEqual(self.result_lines(), EXAMPLE_LINES)


class unreadable_field(page_case):
    def test_message_beside_the_field_and_no_figures(self):
        cases = {
            "letters after the digits": ("inizio-ore", "18x", "numero intero"),
            "a colon in the hours": ("inizio-ore", "18:30", "numero intero"),
            "two numbers": ("dormire-minuti", "3 0", "numero intero"),
            "a bare sign": ("pasti-ore", "-", "numero intero"),
            "past 32 bits": ("pasti-minuti", "2147483648", "fuori intervallo"),
            "below 32 bits": ("dormire-ore", "-2147483649", "fuori intervallo"),
        }
        good = dict(zip(TIME_FIELDS, ["18", "30", "23", "0", "1", "15"]))
        self.open(EXAMPLE)
        self.wait_for_lines(EXAMPLE_LINES)
        for name, (element_id, text, words) in cases.items():
            with self.subTest(name):
                self.clear(element_id)
                self.type_keys(element_id, text)
                field = self.element(element_id)
                message = self.element(f"{element_id}-errore")
                self.wait_until(lambda: field.get_attribute("aria-invalid") == "true")
                self.assertEqual(field.get_attribute("aria-describedby"), message.get_attribute("id"))
                self.assertIn(words, message.text)
                self.assertTrue(message.is_displayed())
                # Beside its field: in the same box, right under it.
                self.assertEqual(
                    message.find_element(By.XPATH, "..").get_attribute("class"), "campo"
                )
                self.assertEqual(self.result_lines(), [])
                self.assertFalse(self.element("grafico").is_displayed())

                self.clear(element_id)
                self.type_keys(element_id, good[element_id])
                self.wait_for_lines(EXAMPLE_LINES)
                self.assertIsNone(field.get_attribute("aria-invalid"))
                self.assertIsNone(field.get_attribute("aria-describedby"))
                self.assertEqual(message.text, "")

    def test_text_of_any_length_reads_as_the_console_reads_it(self):
        # Two million leading zeros are still the number after them.
        self.open(EXAMPLE)
        self.wait_for_lines(EXAMPLE_LINES)
        self.browser.execute_script(
            "const field = document.getElementById('pasti-minuti');"
            "field.value = '0'.repeat(2000000) + '15';"
            "field.dispatchEvent(new Event('input', {bubbles: true}));"
        )
        self.wait_until(lambda: len(self.element("pasti-minuti").get_attribute("value")) > 2)
        self.assertEqual(self.result_lines(), EXAMPLE_LINES)
        self.browser.execute_script(
            "const field = document.getElementById('pasti-minuti');"
            "field.value = '1' + '0'.repeat(2000000);"
            "field.dispatchEvent(new Event('input', {bubbles: true}));"
        )
        self.wait_for_lines([])
        self.assertIn("fuori intervallo", self.element("pasti-minuti-errore").text)

    def test_limits_of_32_bits_read(self):
        self.open()
        self.fill(["-2147483648", "0", "2147483647", "0", "0", ""])
        self.wait_until(lambda: len(self.result_lines()) == 3)
        for element_id in TIME_FIELDS:
            self.assertIsNone(self.element(element_id).get_attribute("aria-invalid"))


class answers_in_address(page_case):
    def test_address_fills_the_fields_and_shows_the_figures(self):
        self.open(EXAMPLE)
        self.wait_for_lines(EXAMPLE_LINES)
        self.assertEqual(self.field_values(), ["18", "30", "23", "0", "1", "15"])
        self.assertEqual(self.element("inizio-domanda").text, COMING_HOME)

        self.open("inizio=7&dormire=1:00&pasti=0:45&festivo=1")
        self.wait_for_lines(
            ["Tempo libero: 17h 15m", "Tempo passioni/studio: 11h 30m", "Tempo creatività: 5h 46m"]
        )
        self.assertEqual(self.element("inizio-domanda").text, WAKING_UP)

    def test_address_time_that_does_not_read_is_shown_in_its_field(self):
        self.open("inizio=18:xx&dormire=23&pasti=1:15")
        field = self.element("inizio-ore")
        self.wait_until(lambda: field.get_attribute("aria-invalid") == "true")
        self.assertEqual(field.get_attribute("value"), "18:xx")
        self.assertEqual(self.result_lines(), [])

    def test_address_time_with_a_zero_byte_does_not_read(self):
        # A command line cannot hold one, so it is no time.
        self.open("inizio=18%0030&dormire=23&pasti=1:15")
        field = self.element("inizio-ore")
        self.wait_until(lambda: field.get_attribute("aria-invalid") == "true")
        self.assertEqual(self.result_lines(), [])

    def test_address_follows_the_typing_and_opens_the_same_day(self):
        self.open()
        self.fill(["18", "30", "23", "", "1", "15"])
        self.wait_for_lines(EXAMPLE_LINES)
        self.browser.find_element(By.CSS_SELECTOR, 'input[name="festivo"][value="1"]').click()
        self.wait_until(lambda: "festivo=1" in self.browser.current_url)
        address = self.browser.current_url
        self.assertTrue(address.endswith("?inizio=18:30&dormire=23&pasti=1:15&festivo=1"), address)
        self.browser.get(address)
        self.wait_for_lines(EXAMPLE_LINES)
        self.assertEqual(self.element("inizio-domanda").text, WAKING_UP)


class opened_from_disk(page_case):
    def test_page_from_disk_computes_without_a_worker(self):
        self.browser.get(f"file://{os.path.abspath(SITE)}/index.html?{EXAMPLE}")
        self.wait_for_lines(EXAMPLE_LINES)
        self.type_keys("pasti-minuti", "x")
        self.wait_for_lines([])
        self.assertFalse(
            self.browser.execute_script(
                "return 'serviceWorker' in navigator && !!navigator.serviceWorker.controller"
            )
        )
        errors = [entry for entry in self.browser.get_log("browser") if entry["level"] == "SEVERE"]
        self.assertEqual(errors, [])


class offline(page_case):
    def test_after_one_visit_page_opens_and_computes_with_no_network(self):
        self.open()
        self.wait_until(
            lambda: self.browser.execute_script("return !!navigator.serviceWorker.controller"),
            "waiting for the service worker",
        )
        address = f"{self.server.origin}/index.html?inizio=20&dormire=1&pasti=0"
        self.server.stop()
        self.browser.set_network_conditions(
            offline=True, latency=0, download_throughput=0, upload_throughput=0
        )
        self.browser.get(address)
        self.wait_for_lines(
            ["Tempo libero: 5h 0m", "Tempo passioni/studio: 3h 20m", "Tempo creatività: 1h 40m"]
        )
        self.type_keys("pasti-minuti", "30")
        self.wait_for_lines(
            ["Tempo libero: 4h 30m", "Tempo passioni/studio: 3h 0m", "Tempo creatività: 1h 30m"]
        )


class home_screen(page_case):
    def test_manifest_makes_the_page_installable_with_the_projects_icon(self):
        self.open()
        self.wait_until(
            lambda: self.browser.execute_script("return !!navigator.serviceWorker.controller"),
            "waiting for the service worker",
        )
        manifest = self.browser.execute_cdp_cmd("Page.getAppManifest", {})
        self.assertEqual(manifest["errors"], [])
        self.assertEqual(manifest["manifest"]["name"], "Tempo libero")
        self.assertEqual(manifest["manifest"]["display"], "kStandalone")
        icons = [icon["url"] for icon in manifest["manifest"]["icons"]]
        self.assertIn(f"{self.server.origin}/tempo_libero.svg", icons)
        self.assertEqual(
            self.browser.execute_cdp_cmd("Page.getInstallabilityErrors", {}),
            {"installabilityErrors": []},
        )
        # The drawing is the desktop packages' own, and the phone's icon is there.
        with open(os.path.join(SITE, "tempo_libero.svg"), "rb") as site_icon, open(
            os.environ["TEMPO_LIBERO_ICON"], "rb"
        ) as package_icon:
            self.assertEqual(site_icon.read(), package_icon.read())
        touch_icon = self.browser.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "fetch(document.querySelector('link[rel=apple-touch-icon]').href)"
            " .then((response) => response.blob()).then((blob) => done(blob.type));"
        )
        self.assertEqual(touch_icon, "image/png")


class privacy(page_case):
    def requested_addresses(self):
        """What the page asked for: the browser's own pages stay out."""
        addresses = []
        for entry in self.browser.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                params = message["params"]
                if params.get("documentURL", "").startswith(self.server.origin + "/"):
                    addresses.append(params["request"]["url"])
        return addresses

    def test_no_request_leaves_the_pages_origin(self):
        self.open(EXAMPLE)
        self.wait_for_lines(EXAMPLE_LINES)
        self.fill(["7", "45", "22", "15", "2", "50"])
        self.browser.refresh()
        self.wait_for_core()
        addresses = self.requested_addresses()
        self.assertIn(f"{self.server.origin}/tempo_core.js", addresses)
        foreign = [address for address in addresses if not address.startswith(self.server.origin + "/")]
        self.assertEqual(foreign, [])

    def test_page_keeps_to_its_content_security_policy(self):
        # Every violation on the way in, then an inline script that must not run.
        self.browser.execute_cdp_cmd(
            "Page.addScriptToEvaluateOnNewDocument",
            {
                "source": "window.violations = [];"
                "document.addEventListener('securitypolicyviolation',"
                " (event) => window.violations.push(event.violatedDirective));"
            },
        )
        self.open(EXAMPLE)
        self.wait_for_lines(EXAMPLE_LINES)
        self.assertEqual(self.browser.execute_script("return window.violations"), [])
        ran = self.browser.execute_script(
            "const script = document.createElement('script');"
            "script.textContent = 'window.inline_ran = true';"
            "document.body.append(script);"
            "return window.inline_ran === true;"
        )
        self.assertFalse(ran)


class accessibility(page_case):
    def violations(self):
        with open(os.environ["TEMPO_LIBERO_AXE"], encoding="utf-8") as axe:
            self.browser.execute_script(axe.read())
        found = self.browser.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "axe.run(document).then((results) => done(results.violations.map("
            " (violation) => violation.id + ': ' + violation.nodes.map("
            "  (node) => node.target.join(' ')).join(', '))));"
        )
        return found

    def test_axe_finds_nothing_with_figures_or_with_an_error(self):
        for scheme in ["light", "dark"]:
            with self.subTest(scheme):
                self.browser.execute_cdp_cmd(
                    "Emulation.setEmulatedMedia",
                    {"features": [{"name": "prefers-color-scheme", "value": scheme}]},
                )
                self.open(EXAMPLE)
                self.wait_for_lines(EXAMPLE_LINES)
                self.assertEqual(self.violations(), [])
                self.type_keys("dormire-ore", "x")
                self.wait_for_lines([])
                self.assertEqual(self.violations(), [])

    def test_figures_are_a_polite_live_region(self):
        self.open()
        results = self.element("risultati")
        self.assertEqual(results.get_attribute("aria-live"), "polite")
        self.assertEqual(results.get_attribute("role"), "status")


class phone_width(page_case):
    def test_no_sideways_scroll(self):
        # 360 is a phone; 320 is what a 640 pixel window leaves at 200%.
        for width in [360, 320]:
            for state, answers in {
                "figures": ["18", "30", "23", "0", "1", "15"],
                "an error": ["18", "30", "23", "0", "1", "2147483648"],
            }.items():
                with self.subTest(width=width, state=state):
                    self.browser.execute_cdp_cmd(
                        "Emulation.setDeviceMetricsOverride",
                        {"width": width, "height": 740, "deviceScaleFactor": 2, "mobile": True},
                    )
                    self.open()
                    self.fill(answers)
                    self.wait_until(
                        lambda: len(self.result_lines()) == 3
                        or self.element("pasti-minuti").get_attribute("aria-invalid") == "true"
                    )
                    widths = self.browser.execute_script(
                        "return [document.documentElement.scrollWidth,"
                        " document.documentElement.clientWidth]"
                    )
                    self.assertEqual(widths[1], width)
                    self.assertLessEqual(widths[0], widths[1])


if __name__ == "__main__":
    unittest.main()
