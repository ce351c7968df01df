"""The page as people use it, in each of the three engines phones use:
typed answers, the holiday wording, fields that do not read, the address,
the evening routine (Adesso, kept answers, Ricomincia, the next day, the
version), the figures in view on a phone, what a screen reader hears, a
page opened from disk, offline use, updates, a sub-folder, the home screen,
privacy, axe-core and Lighthouse.

Each case is written once, over the small interface of engines.py. Run by
CTest, one case class in one engine at a time:
    python3 page_test.py ENGINE CLASS
with ENGINE chromium, firefox or webkit, and in the environment
TEMPO_LIBERO_SITE (the built site), TEMPO_LIBERO_AXE (axe.min.js),
TEMPO_LIBERO_VERSION (the project's version) and, for the update case,
TEMPO_LIBERO_SOURCE_DIR and TEMPO_LIBERO_CMAKE, to write a second site's
service worker as the build writes it.
"""

import contextlib
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.parse

import engines

SITE = os.environ["TEMPO_LIBERO_SITE"]
VERSION = os.environ.get("TEMPO_LIBERO_VERSION", "")
SCREENSHOTS = os.environ.get("TEMPO_LIBERO_SCREENSHOTS", "")
ENGINE = "chromium"

EXAMPLE = "inizio=18:30&dormire=23&pasti=1:15&festivo=2"
EXAMPLE_ANSWERS = ["18", "30", "23", "0", "1", "15"]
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
HOURS_MESSAGE = "Qui va un numero intero o un orario, come 18 o 18:30."
MINUTES_MESSAGE = "Qui va un numero intero di minuti, come 30."
RANGE_MESSAGE = "Numero fuori intervallo: va da -2147483648 a 2147483647."
BESIDE_MESSAGE = (
    "Le ore contengono già i minuti: lascia vuoto questo campo, o scrivi solo l'ora nel campo Ore."
)
CORRECT_IT = "Correggi il campo segnato"
# The phone with its keyboard up, and a small phone upright.
PHONES = [(360, 360), (320, 480)]


def lines_of(free, study, creativity):
    return [
        f"Tempo libero: {free}",
        f"Tempo passioni/studio: {study}",
        f"Tempo creatività: {creativity}",
    ]


class quiet_handler(http.server.SimpleHTTPRequestHandler):
    """A static server's answers, from whatever folder the server serves
    now; beside them the phone: a page holding the site in an iframe of a
    phone's size, on the same origin."""

    def __init__(self, *arguments, server_side, **named):
        self.server_side = server_side
        super().__init__(*arguments, directory=server_side.directory, **named)

    def do_GET(self):
        path = urllib.parse.urlsplit(self.path).path
        if path == self.server_side.prefix + "telefono.html":
            self.send_phone()
        else:
            super().do_GET()

    def send_phone(self):
        query = dict(urllib.parse.parse_qsl(urllib.parse.urlsplit(self.path).query))
        source = "index.html" + (f"?{query['q']}" if query.get("q") else "")
        body = (
            "<!doctype html><html><head><meta charset='utf-8'><title>telefono</title></head>"
            "<body style='margin:0;background:#808080'>"
            f"<iframe id='telefono' src='{source}' title='pagina'"
            f" style='display:block;border:0;width:{int(query['w'])}px;height:{int(query['h'])}px'>"
            "</iframe></body></html>"
        ).encode()
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *arguments):
        pass


class site_server:
    """The site served over HTTP on a local port, as any static server
    would serve it, at the root or under a sub-folder. Stopped and started
    again, it keeps its port: the same address, so the same origin."""

    def __init__(self, site=SITE, prefix="/"):
        self.prefix = prefix
        self.root = None
        self.port = 0
        self.server = None
        self.serve(site)
        self.start()

    def serve(self, site):
        """Serves this folder from now on, at the same address."""
        if self.prefix == "/":
            self.directory = site
            return
        if self.root is None:
            self.root = tempfile.mkdtemp(prefix="tempo_libero_root.")
        link = os.path.join(self.root, self.prefix.strip("/"))
        os.makedirs(os.path.dirname(link), exist_ok=True)
        if os.path.lexists(link):
            os.remove(link)
        os.symlink(site, link)
        self.directory = self.root

    def start(self):
        handler = functools.partial(quiet_handler, server_side=self)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", self.port), handler)
        self.port = self.server.server_port
        self.origin = f"http://127.0.0.1:{self.port}"
        self.address = self.origin + self.prefix
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        if self.server is not None:
            self.server.shutdown()
            self.server.server_close()
            self.server = None

    def close(self):
        self.stop()
        if self.root is not None:
            shutil.rmtree(self.root, ignore_errors=True)


class page_case(unittest.TestCase):
    """One browser for the case class; for each test the site served on a
    new port, so each test starts on a new origin: no storage, cache or
    service worker of an earlier one."""

    @classmethod
    def setUpClass(cls):
        cls.engine = engines.start(ENGINE)
        cls.dark_engine = None

    @classmethod
    def tearDownClass(cls):
        cls.engine.quit()
        if cls.dark_engine is not None:
            cls.dark_engine.quit()

    def setUp(self):
        self.server = site_server()
        self.addCleanup(self.server.close)
        # The page is left before its server stops, so that none of its
        # requests (the worker's script, fetched after the load) fails
        # into the console the next test reads.
        self.addCleanup(self.engine.goto, "about:blank")

    @contextlib.contextmanager
    def in_this_engine(self):
        """Skips the test where the engine or its driver cannot do a step."""
        try:
            yield
        except engines.not_in_this_engine as reason:
            self.skipTest(f"{ENGINE}: {reason}")

    @contextlib.contextmanager
    def color_scheme(self, scheme):
        """The page as a system in this colour scheme shows it: a second
        browser, started dark, for the dark one."""
        if scheme == "light":
            yield
            return
        if type(self).dark_engine is None:
            type(self).dark_engine = engines.start(ENGINE, dark=True)
        light = self.engine
        self.engine = type(self).dark_engine
        try:
            self.engine.goto("about:blank")
            if not self.run_script("return matchMedia('(prefers-color-scheme: dark)').matches;"):
                self.skipTest(f"{ENGINE}: started dark, it still shows pages light")
            yield
        finally:
            self.engine = light

    # The page.

    def open(self, query="", page="index.html"):
        self.engine.goto(self.server.address + page + (f"?{query}" if query else ""))
        self.wait_for_core()

    def run_script(self, body, *arguments):
        return self.engine.run(body, *arguments)

    def wait_for_core(self):
        # The results are busy until the core has loaded and shown them.
        self.wait_until(
            lambda: self.run_script(
                "const results = document.getElementById('resoconto');"
                "return results !== null && !results.hasAttribute('aria-busy');"
            ),
            "waiting for the core",
        )

    def wait_until(self, condition, message="", seconds=10):
        end = time.monotonic() + seconds
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > end:
                self.fail(f"timed out {message() if callable(message) else message}")
            time.sleep(0.05)

    def attribute(self, element_id, name):
        return self.run_script(
            "return document.getElementById(arguments[0]).getAttribute(arguments[1]);",
            element_id,
            name,
        )

    def text(self, element_id):
        # textContent: WebKit's innerText under automation joins lines with spaces.
        return self.run_script(
            "const element = document.getElementById(arguments[0]);"
            "return element === null ? null : element.textContent;",
            element_id,
        )

    def shown(self, element_id):
        return self.run_script(
            "const element = document.getElementById(arguments[0]);"
            "return element.getClientRects().length > 0"
            " && getComputedStyle(element).visibility !== 'hidden';",
            element_id,
        )

    def result_lines(self):
        text = self.text("risultati")
        return text.split("\n") if text else []

    def wait_for_lines(self, lines):
        seen = []

        def arrived():
            seen[:] = self.result_lines()
            return seen == lines

        self.wait_until(arrived, lambda: f"waiting for {lines}, with {seen} shown")

    def type_keys(self, element_id, text):
        self.engine.type(f"#{element_id}", text)

    def clear(self, element_id):
        # Selected, then one key, as a person empties a field.
        self.run_script(
            "const field = document.getElementById(arguments[0]); field.focus(); field.select();",
            element_id,
        )
        self.engine.press("Backspace")

    def fill(self, answers):
        """Types the six answers key by key, clearing each field first."""
        for element_id, text in zip(TIME_FIELDS, answers):
            self.clear(element_id)
            self.type_keys(element_id, text)

    def field_values(self):
        return self.run_script(
            "return arguments[0].map((id) => document.getElementById(id).value);", TIME_FIELDS
        )

    def holiday(self):
        return self.run_script(
            "const checked = document.querySelector('input[name=festivo]:checked');"
            "return checked && checked.value;"
        )

    def address_answers(self):
        query = self.run_script("return location.search;")
        return urllib.parse.parse_qs(query.lstrip("?"), keep_blank_values=True)

    def wait_for_worker(self):
        self.wait_until(
            lambda: self.run_script(
                "return 'serviceWorker' in navigator && !!navigator.serviceWorker.controller;"
            ),
            "waiting for the service worker",
            seconds=20,
        )

    def cache_names(self):
        return self.run_script("return await caches.keys();")

    def screenshot(self, name):
        folder = SCREENSHOTS or tempfile.gettempdir()
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, f"{ENGINE}-{name}.png")
        self.engine.screenshot(path)
        return path


class typed_answers(page_case):
    def test_figures_follow_every_keystroke(self):
        self.open()
        for element_id, text in zip(TIME_FIELDS[:4], ["18", "30", "23", "0"]):
            self.type_keys(element_id, text)
        self.assertEqual(self.result_lines(), [])
        # The third hours field completes the answers: empty minutes are 0.
        self.type_keys("pasti-ore", "1")
        self.wait_for_lines(lines_of("3h 30m", "2h 20m", "1h 10m"))
        self.type_keys("pasti-minuti", "1")
        self.wait_for_lines(lines_of("3h 29m", "2h 19m", "1h 10m"))
        self.type_keys("pasti-minuti", "5")
        self.wait_for_lines(EXAMPLE_LINES)
        # Back to no meals at all: then no figures.
        self.clear("pasti-ore")
        self.clear("pasti-minuti")
        self.wait_for_lines([])

    def test_figures_are_the_consoles(self):
        cases = {
            "the example": (EXAMPLE_ANSWERS, EXAMPLE_LINES),
            "bedtime after midnight": (
                ["20", "0", "1", "0", "0", "0"],
                lines_of("5h 0m", "3h 20m", "1h 40m"),
            ),
            "both borrows, odd minutes shown one higher": (
                ["7", "45", "22", "15", "2", "50"],
                lines_of("11h 40m", "7h 46m", "3h 54m"),
            ),
            "blanks, signs and leading zeros": (
                [" 08 ", "+0", "023", "", "01", "-0"],
                lines_of("14h 0m", "9h 20m", "4h 40m"),
            ),
            "a million hours and more, in the console's exponent form": (
                ["0", "0", "0", "0", "-2000000", "0"],
                lines_of("2e+06h 0m", "1333333h 20m", "666666h 40m"),
            ),
            "whole times in the hours fields": (["18:30", "", "23:00", "", "1:15", ""], EXAMPLE_LINES),
            "whole times with a dot": (["18.30", "", "23.00", "", "1.15", ""], EXAMPLE_LINES),
            "whole times with blanks around": ([" 18:30 ", "", "23", "", " 1.15", ""], EXAMPLE_LINES),
            "a signed whole time": (
                ["-1:05", "", "0", "", "0", ""],
                lines_of("0h 55m", "0h 37m", "0h 18m"),
            ),
            "a plus sign and one digit of minutes": (
                ["+7:5", "", "22", "15", "2", "50"],
                lines_of("12h 20m", "8h 13m", "4h 8m"),
            ),
            "meals of minutes alone": (
                ["18", "30", "23", "0", "", "45"],
                lines_of("3h 45m", "2h 30m", "1h 16m"),
            ),
            "a bedtime of hours alone, written whole": (
                ["18", "30", "23:00", "", "", "75"],
                lines_of("3h 15m", "2h 10m", "1h 6m"),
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
        self.assertTrue(self.shown("grafico"))
        study = float(self.attribute("barra-studio", "width"))
        creativity = float(self.attribute("barra-creativita", "width"))
        self.assertAlmostEqual(study / (study + creativity), 2 / 3, delta=0.005)
        caption = self.text("grafico-testo")
        self.assertIn("2h 10m", caption)
        self.assertIn("1h 6m", caption)

        for name, answers in {
            "no free time": ["22", "0", "22", "0", "0", "0"],
            "meals longer than the span": ["18", "0", "20", "0", "3", "0"],
        }.items():
            with self.subTest(name):
                self.fill(answers)
                self.wait_until(lambda: self.result_lines()[:1] not in ([], EXAMPLE_LINES[:1]))
                self.assertEqual(float(self.attribute("barra-studio", "width")), 0)
                self.assertEqual(float(self.attribute("barra-creativita", "width")), 0)
                self.assertIn("Non resta tempo libero", self.text("grafico-testo"))

    def test_keyboard_alone_reaches_every_answer_in_order(self):
        self.open()
        self.run_script("document.activeElement.blur(); window.scrollTo(0, 0);")
        order = []
        for _ in range(12):
            self.engine.press("Tab")
            order.append(
                self.run_script(
                    "const active = document.activeElement;"
                    "return active.id || active.getAttribute('name') || active.tagName;"
                )
            )
        answers = [name for name in order if name in TIME_FIELDS or name == "festivo"]
        self.assertEqual(answers[:7], ["festivo"] + TIME_FIELDS, order)
        # Now, beside the start question, comes before the start's fields.
        if "adesso" in order:
            self.assertLess(order.index("adesso"), order.index("inizio-ore"), order)


class slow_compiler(page_case):
    """A browser that compiles no more than 4 KB on the page's thread, as
    older Chromium: the script given before the page's own stays for the
    browser's whole session, hence a class of its own."""

    def test_figures_come_where_the_core_cannot_be_compiled_at_once(self):
        with self.in_this_engine():
            self.engine.init_script(
                "WebAssembly.Module = function () {"
                " throw new RangeError('WebAssembly.Compile is disallowed on the main thread'); };"
            )
        self.open(EXAMPLE)
        self.wait_for_lines(EXAMPLE_LINES)
        self.type_keys("pasti-minuti", "x")
        self.wait_for_lines([])


class no_core(page_case):
    """A browser that cannot run the core at all, as one whose policy knows
    no 'wasm-unsafe-eval': a class of its own, as slow_compiler."""

    def test_page_says_it_cannot_compute_instead_of_waiting(self):
        with self.in_this_engine():
            self.engine.init_script(
                "WebAssembly.Module = function () { throw new TypeError('no WebAssembly'); };"
                "WebAssembly.instantiate = () => Promise.reject(new TypeError('no WebAssembly'));"
            )
        self.open(EXAMPLE)
        self.assertIn("non riesce a fare i conti", self.text("in-attesa"))
        self.assertTrue(self.shown("in-attesa"))
        self.assertEqual(self.result_lines(), [])


class no_storage(page_case):
    """A browser whose storage refuses, as in some private windows: the
    script given before the page's own stays for the browser's session,
    hence a class of its own."""

    def test_without_storage_the_page_works_and_keeps_nothing(self):
        with self.in_this_engine():
            self.engine.init_script(
                "Object.defineProperty(window, 'localStorage', {get() {"
                " throw new DOMException('no storage here', 'SecurityError'); }});"
            )
        self.open()
        self.fill(EXAMPLE_ANSWERS)
        self.wait_for_lines(EXAMPLE_LINES)
        self.engine.click("#ricomincia")
        self.wait_until(lambda: self.field_values() == [""] * 6, "waiting for empty fields")
        self.fill(EXAMPLE_ANSWERS)
        self.wait_for_lines(EXAMPLE_LINES)
        self.open()
        self.assertEqual(self.field_values(), [""] * 6)
        self.assertEqual(self.engine.errors(), [])


class holiday_wording(page_case):
    def test_choice_changes_only_the_start_question(self):
        self.open(EXAMPLE)
        self.wait_for_lines(EXAMPLE_LINES)
        self.assertEqual(self.text("inizio-domanda"), COMING_HOME)
        self.assertEqual(self.holiday(), "2")
        self.engine.click('input[name="festivo"][value="1"]')
        self.wait_until(lambda: self.text("inizio-domanda") == WAKING_UP)
        self.assertEqual(self.result_lines(), EXAMPLE_LINES)
        # From the keyboard: the arrow keys move the choice back.
        self.engine.press("ArrowDown")
        self.wait_until(lambda: self.text("inizio-domanda") == COMING_HOME)
        self.assertEqual(self.holiday(), "2")
        self.assertEqual(self.result_lines(), EXAMPLE_LINES)


class unreadable_field(page_case):
    def assert_marked(self, element_id, message_text):
        message_id = f"{element_id}-errore"
        self.wait_until(
            lambda: self.attribute(element_id, "aria-invalid") == "true",
            f"waiting for {element_id} to be marked",
        )
        self.assertEqual(self.attribute(element_id, "aria-describedby"), message_id)
        self.assertEqual(self.text(message_id), message_text)
        self.assertTrue(self.shown(message_id))
        # Beside its field: in the same box, right after it.
        self.assertTrue(
            self.run_script(
                "const field = document.getElementById(arguments[0]);"
                "const message = document.getElementById(arguments[1]);"
                "return message.parentElement === field.closest('.campo')"
                " && !!(field.compareDocumentPosition(message) & Node.DOCUMENT_POSITION_FOLLOWING);",
                element_id,
                message_id,
            )
        )
        self.assertEqual(self.result_lines(), [])
        self.assertFalse(self.shown("grafico"))
        self.assertIn(CORRECT_IT, self.text("in-attesa"))
        self.assertTrue(self.shown("in-attesa"))

    def assert_reads(self, element_id):
        self.assertIsNone(self.attribute(element_id, "aria-invalid"))
        self.assertIsNone(self.attribute(element_id, "aria-describedby"))
        self.assertEqual(self.text(f"{element_id}-errore"), "")

    def test_message_beside_the_field_and_no_figures(self):
        cases = {
            "letters after the digits": ("inizio-ore", "18x", HOURS_MESSAGE),
            "one digit after the dot": ("inizio-ore", "18.3", HOURS_MESSAGE),
            "nothing after the colon": ("inizio-ore", "18:", HOURS_MESSAGE),
            "a decimal hour": ("dormire-ore", "1.5", HOURS_MESSAGE),
            "seconds": ("dormire-ore", "18:30:00", HOURS_MESSAGE),
            "three digits after the dot": ("pasti-ore", "18.300", HOURS_MESSAGE),
            "a bare sign": ("pasti-ore", "-", HOURS_MESSAGE),
            "two numbers in the minutes": ("dormire-minuti", "3 0", MINUTES_MESSAGE),
            "a whole time in a minutes field": ("inizio-minuti", "18:30", MINUTES_MESSAGE),
            "past 32 bits": ("pasti-minuti", "2147483648", RANGE_MESSAGE),
            "below 32 bits": ("dormire-ore", "-2147483649", RANGE_MESSAGE),
            "minutes of a whole time past 32 bits": ("inizio-ore", "18:99999999999", RANGE_MESSAGE),
        }
        good = dict(zip(TIME_FIELDS, EXAMPLE_ANSWERS))
        self.open(EXAMPLE)
        self.wait_for_lines(EXAMPLE_LINES)
        for name, (element_id, text, message) in cases.items():
            with self.subTest(name):
                self.clear(element_id)
                self.type_keys(element_id, text)
                self.assert_marked(element_id, message)

                self.clear(element_id)
                self.type_keys(element_id, good[element_id])
                self.wait_for_lines(EXAMPLE_LINES)
                self.assert_reads(element_id)

    def test_minutes_beside_a_whole_time_are_refused_on_the_minutes(self):
        self.open()
        self.fill(["18:30", "15", "23", "0", "1", "15"])
        self.assert_marked("inizio-minuti", BESIDE_MESSAGE)
        self.assert_reads("inizio-ore")
        self.clear("inizio-minuti")
        self.wait_for_lines(EXAMPLE_LINES)
        self.assert_reads("inizio-minuti")

    def test_waiting_text_says_what_to_do(self):
        self.open()
        waiting = self.text("in-attesa")
        self.assertTrue(self.shown("in-attesa"))
        self.assertNotIn(CORRECT_IT, waiting)
        self.assertIn("tre orari", waiting)
        self.fill(EXAMPLE_ANSWERS)
        self.wait_for_lines(EXAMPLE_LINES)
        self.assertEqual(self.attribute("in-attesa", "hidden"), "")
        self.assertFalse(self.shown("in-attesa"))
        # Every hours field written, one minutes field wrong.
        self.type_keys("dormire-minuti", "x")
        self.wait_for_lines([])
        waiting = self.text("in-attesa")
        self.assertTrue(self.shown("in-attesa"))
        self.assertIn(CORRECT_IT, waiting)
        self.assertNotIn("hai scritto le ore", waiting)
        # The results stay in the accessibility tree, saying why they are empty.
        self.assertTrue(self.shown("resoconto"))

    def test_text_of_any_length_reads_as_the_console_reads_it(self):
        # Half a million leading zeros are still the number after them
        # (WebKit keeps no more than 524288 characters in a field).
        self.open(EXAMPLE)
        self.wait_for_lines(EXAMPLE_LINES)
        self.run_script(
            "const field = document.getElementById('pasti-minuti');"
            "field.value = '0'.repeat(500000) + '15';"
            "field.dispatchEvent(new Event('input', {bubbles: true}));"
        )
        self.wait_until(
            lambda: self.run_script("return document.getElementById('pasti-minuti').value.length > 2;")
        )
        self.assertEqual(self.result_lines(), EXAMPLE_LINES)
        self.run_script(
            "const field = document.getElementById('pasti-minuti');"
            "field.value = '1' + '0'.repeat(500000);"
            "field.dispatchEvent(new Event('input', {bubbles: true}));"
        )
        self.wait_for_lines([])
        self.assertEqual(self.text("pasti-minuti-errore"), RANGE_MESSAGE)

    def test_limits_of_32_bits_read(self):
        self.open()
        self.fill(["-2147483648", "0", "2147483647", "0", "0", ""])
        self.wait_until(lambda: len(self.result_lines()) == 3)
        for element_id in TIME_FIELDS:
            self.assertIsNone(self.attribute(element_id, "aria-invalid"))


class answers_in_address(page_case):
    def test_address_fills_the_fields_and_shows_the_figures(self):
        self.open(EXAMPLE)
        self.wait_for_lines(EXAMPLE_LINES)
        self.assertEqual(self.field_values(), EXAMPLE_ANSWERS)
        self.assertEqual(self.text("inizio-domanda"), COMING_HOME)

        self.open("inizio=7&dormire=1:00&pasti=0:45&festivo=1")
        self.wait_for_lines(lines_of("17h 15m", "11h 30m", "5h 46m"))
        self.assertEqual(self.text("inizio-domanda"), WAKING_UP)

    def test_each_time_is_read_on_its_own(self):
        cases = {
            "no start": ("dormire=23&pasti=1:15", ["", "", "23", "0", "1", "15"]),
            "no bedtime": ("inizio=18.30&pasti=1:15", ["18", "30", "", "", "1", "15"]),
            "no meals": ("inizio=18:30&dormire=23", ["18", "30", "23", "0", "", ""]),
        }
        for name, (query, values) in cases.items():
            with self.subTest(name):
                self.open(query)
                self.assertEqual(self.field_values(), values)
                self.assertEqual(self.result_lines(), [])
        # The missing time typed in: the figures of the whole example.
        self.type_keys("pasti-ore", "1")
        self.type_keys("pasti-minuti", "15")
        self.wait_for_lines(EXAMPLE_LINES)

    def test_holiday_other_than_one_or_two_is_ignored(self):
        for value in ["3", "0", "", "uno", "1 ", "12"]:
            with self.subTest(festivo=value):
                self.open("inizio=18:30&dormire=23&pasti=1:15&festivo=" + urllib.parse.quote(value))
                self.wait_for_lines(EXAMPLE_LINES)
                self.assertEqual(self.holiday(), "2")
                self.assertEqual(self.text("inizio-domanda"), COMING_HOME)

    def test_address_time_that_does_not_read_is_shown_in_its_field(self):
        self.open("inizio=18:xx&dormire=23&pasti=1:15")
        self.wait_until(lambda: self.attribute("inizio-ore", "aria-invalid") == "true")
        self.assertEqual(self.field_values()[0], "18:xx")
        self.assertEqual(self.result_lines(), [])

    def test_address_time_with_a_zero_byte_does_not_read(self):
        # A command line cannot hold one, so it is no time.
        self.open("inizio=18%0030&dormire=23&pasti=1:15")
        self.wait_until(lambda: self.attribute("inizio-ore", "aria-invalid") == "true")
        self.assertEqual(self.result_lines(), [])

    def test_address_follows_the_typing_and_opens_the_same_day(self):
        self.open()
        self.fill(["8", "5", "23", "", "1", "15"])
        self.engine.click('input[name="festivo"][value="1"]')
        self.wait_until(lambda: self.address_answers().get("festivo") == ["1"])
        self.assertEqual(
            self.run_script("return location.search;"),
            "?inizio=8:05&dormire=23:00&pasti=1:15&festivo=1",
        )
        address = self.run_script("return location.href;")
        lines = lines_of("13h 40m", "9h 6m", "4h 34m")
        self.wait_for_lines(lines)
        self.engine.goto(address)
        self.wait_for_core()
        self.wait_for_lines(lines)
        self.assertEqual(self.text("inizio-domanda"), WAKING_UP)

    def test_time_that_does_not_read_leaves_its_key_out(self):
        self.open(EXAMPLE)
        self.wait_for_lines(EXAMPLE_LINES)
        for element_id, text, key in [
            ("inizio-ore", "18x", "inizio"),
            ("dormire-minuti", "2147483648", "dormire"),
            ("pasti-minuti", "18:30", "pasti"),
        ]:
            with self.subTest(element_id):
                self.clear(element_id)
                self.type_keys(element_id, text)
                self.wait_until(lambda: key not in self.address_answers(), f"waiting for {key} to go")
                self.assertEqual(self.address_answers()["festivo"], ["2"])
        # Emptied, a time leaves its key out as well.
        self.fill(["", "", "", "", "", ""])
        self.wait_until(lambda: list(self.address_answers()) == ["festivo"], "waiting for no times")


class evening_routine(page_case):
    def test_now_writes_the_clock_into_the_start(self):
        self.open()
        self.fill(["", "", "23", "59", "0", "0"])
        before = self.run_script("const now = new Date(); return [now.getHours(), now.getMinutes()];")
        self.engine.click("#adesso")
        after = self.run_script("const now = new Date(); return [now.getHours(), now.getMinutes()];")
        self.wait_until(lambda: self.field_values()[0] != "")
        values = self.field_values()[:2]
        # The clock may turn a minute between the readings.
        self.assertIn(values, [[str(hours), f"{minutes:02d}"] for hours, minutes in (before, after)])
        self.wait_until(lambda: len(self.result_lines()) == 3, "waiting for the figures")
        figures = self.result_lines()
        # The same figures as the same time typed.
        self.fill([values[0], values[1], "23", "59", "0", "0"])
        self.wait_for_lines(figures)

    def test_answers_kept_on_this_device_come_back(self):
        self.open()
        self.fill(["18:30", "", "23", "0", "1", "15"])
        self.engine.click('input[name="festivo"][value="1"]')
        self.wait_until(lambda: self.address_answers().get("festivo") == ["1"])
        self.open()
        self.assertEqual(self.field_values(), ["18:30", "", "23", "0", "1", "15"])
        self.assertEqual(self.holiday(), "1")
        self.assertEqual(self.text("inizio-domanda"), WAKING_UP)
        self.wait_for_lines(EXAMPLE_LINES)

    def test_answers_in_the_address_win_over_kept_ones(self):
        self.open()
        self.fill(["7", "45", "22", "15", "2", "50"])
        self.wait_until(lambda: len(self.result_lines()) == 3)
        self.open("dormire=23&pasti=1:15&festivo=1")
        self.assertEqual(self.field_values(), ["", "", "23", "0", "1", "15"])
        self.assertEqual(self.holiday(), "1")
        self.assertEqual(self.result_lines(), [])

    def test_start_again_empties_the_page_and_forgets(self):
        self.open()
        self.fill(EXAMPLE_ANSWERS)
        self.engine.click('input[name="festivo"][value="1"]')
        self.wait_until(lambda: self.address_answers().get("festivo") == ["1"])
        self.engine.click("#ricomincia")
        self.wait_until(lambda: self.field_values() == [""] * 6, "waiting for empty fields")
        self.assertEqual(self.holiday(), "2")
        self.assertEqual(self.result_lines(), [])
        self.assertTrue(self.shown("in-attesa"))
        for key in ["inizio", "dormire", "pasti"]:
            self.assertNotIn(key, self.address_answers())
        self.open()
        self.assertEqual(self.field_values(), [""] * 6)
        self.assertEqual(self.holiday(), "2")

    def test_next_day_said_beside_the_bedtime(self):
        cases = {
            "after midnight": (["20", "0", "1", "0", "", ""], True),
            "a whole time after midnight": (["22:30", "", "0:15", "", "", ""], True),
            "the same evening": (["18", "30", "23", "0", "", ""], False),
            "the same minute": (["20", "0", "20", "0", "", ""], False),
            "a minute earlier": (["20", "0", "19", "59", "", ""], True),
            "no start": (["", "", "1", "0", "", ""], False),
            "a start that does not read": (["20x", "", "1", "0", "", ""], False),
        }
        self.open()
        for name, (answers, next_day) in cases.items():
            with self.subTest(name):
                self.fill(answers)
                self.wait_until(
                    lambda: self.shown("dormire-giorno-dopo") == next_day,
                    f"waiting for the next day {'shown' if next_day else 'hidden'}",
                )
                self.assertEqual(self.attribute("dormire-giorno-dopo", "hidden") is None, next_day)
                self.assertEqual(self.text("dormire-giorno-dopo").strip(), "il giorno dopo")

    def test_version_in_the_footer(self):
        self.open()
        self.assertTrue(VERSION, "TEMPO_LIBERO_VERSION is not set")
        self.assertEqual(self.text("versione").strip(), f"versione {VERSION}")
        self.assertTrue(
            self.run_script("return !!document.getElementById('versione').closest('footer');")
        )


class phone_view(page_case):
    """The page at a phone's size: in an iframe of exactly that size on the
    same origin, so that the page's viewport is the phone's in every
    engine, MiniBrowser's window included."""

    def open_phone(self, width, height, query=""):
        self.engine.goto(
            self.server.address
            + "telefono.html?"
            + urllib.parse.urlencode({"w": width, "h": height, "q": query})
        )
        self.wait_until(
            lambda: self.in_phone(
                "const results = doc.getElementById('resoconto');"
                "return results !== null && !results.hasAttribute('aria-busy');"
            ),
            "waiting for the core in the phone",
        )

    def in_phone(self, body, *arguments):
        return self.run_script(
            "const frame = document.getElementById('telefono').contentWindow;"
            "const doc = frame.document;" + body,
            *arguments,
        )

    def type_in_phone(self, element_id, text):
        self.in_phone(
            "const field = doc.getElementById(arguments[0]); field.value = arguments[1];"
            "field.dispatchEvent(new Event('input', {bubbles: true}));",
            element_id,
            text,
        )

    def sideways(self):
        return self.in_phone(
            "return [doc.documentElement.scrollWidth, doc.documentElement.clientWidth];"
        )

    def test_figures_in_view_whichever_field_has_focus(self):
        where = (
            "const view = frame.visualViewport ? frame.visualViewport.height : frame.innerHeight;"
            "const inside = (element) => { const box = element.getBoundingClientRect();"
            " return box.height > 0 && box.top >= -0.5 && box.bottom <= view + 0.5; };"
        )
        for width, height in PHONES:
            for order in ["each from the top", "one after the other"]:
                with self.subTest(width=width, height=height, order=order):
                    self.open_phone(width, height, EXAMPLE)
                    self.wait_until(
                        lambda: self.in_phone("return doc.getElementById('risultati').textContent;")
                    )
                    for element_id in TIME_FIELDS:
                        seen = self.in_phone(
                            where + "if (arguments[1]) { frame.scrollTo(0, 0); }"
                            "const field = doc.getElementById(arguments[0]); field.focus();"
                            "await new Promise((done) => frame.requestAnimationFrame(() => done()));"
                            "return {field: inside(field),"
                            " results: inside(doc.getElementById('risultati')),"
                            " focused: doc.activeElement === field};",
                            element_id,
                            order == "each from the top",
                        )
                        self.assertEqual(
                            seen, {"field": True, "results": True, "focused": True}, element_id
                        )
                    scroll_width, client_width = self.sideways()
                    self.assertEqual(client_width, width)
                    self.assertLessEqual(scroll_width, client_width)

    def test_no_sideways_scroll(self):
        # 360 is a phone; 320 is what a 640 pixel window leaves at 200%.
        for width in [360, 320]:
            for state, query in {
                "figures": EXAMPLE,
                "an error": "inizio=18:30&dormire=23&pasti=1:2147483648",
            }.items():
                with self.subTest(width=width, state=state):
                    self.open_phone(width, 740, query)
                    scroll_width, client_width = self.sideways()
                    self.assertEqual(client_width, width)
                    self.assertLessEqual(scroll_width, client_width)

    def test_figure_never_breaks_across_lines(self):
        # 320 px with the browser's text at 32 px: a small phone set to large text.
        self.open_phone(320, 480, "inizio=0&dormire=0&pasti=-2000000")
        self.in_phone("doc.documentElement.style.fontSize = '32px';")
        for name, answers in {
            "long figures": ["0", "0", "0", "0", "-2000000", "0"],
            "the example": EXAMPLE_ANSWERS,
        }.items():
            with self.subTest(name):
                for element_id, text in zip(TIME_FIELDS, answers):
                    self.type_in_phone(element_id, text)
                figures = self.in_phone(
                    "return Array.from(doc.querySelectorAll('#risultati .cifra'),"
                    " (figure) => [figure.textContent, figure.getClientRects().length]);"
                )
                self.assertEqual(len(figures), 3, figures)
                for text, boxes in figures:
                    self.assertEqual(boxes, 1, f"{text!r} breaks across {boxes} lines")
                scroll_width, client_width = self.sideways()
                self.assertLessEqual(scroll_width, client_width)

    def test_screenshots_at_phone_size(self):
        # To look at: the figures, then an error, on a phone with its keyboard up.
        self.open_phone(360, 640, EXAMPLE)
        self.in_phone("doc.getElementById('pasti-minuti').focus();")
        print("\n" + self.screenshot("telefono-cifre"), file=sys.stderr)
        self.type_in_phone("dormire-minuti", "3 0")
        self.in_phone("doc.getElementById('dormire-minuti').focus();")
        print(self.screenshot("telefono-errore"), file=sys.stderr)
        # The keyboard up, the first field in hand; then large text at 320 px.
        self.open_phone(360, 360, EXAMPLE)
        self.in_phone("doc.getElementById('inizio-ore').focus();")
        print(self.screenshot("tastiera-inizio"), file=sys.stderr)
        self.open_phone(320, 480, EXAMPLE)
        self.in_phone(
            "doc.documentElement.style.fontSize = '32px';"
            "doc.getElementById('pasti-minuti').focus();"
        )
        print(self.screenshot("testo-grande"), file=sys.stderr)


def luminance(colour):
    def channel(value):
        value /= 255
        return value / 12.92 if value <= 0.04045 else ((value + 0.055) / 1.055) ** 2.4

    red, green, blue = (channel(value) for value in colour[:3])
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue


def contrast(first, second):
    lighter, darker = sorted([luminance(first), luminance(second)], reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


# The colours the page computes, as [red, green, blue, alpha] in 0..255,
# whatever the form the engine writes them in.
READ_COLOUR = (
    "const canvas = document.createElement('canvas'); canvas.width = canvas.height = 1;"
    "const pen = canvas.getContext('2d');"
    "const colour = (text) => { pen.clearRect(0, 0, 1, 1); pen.fillStyle = '#000';"
    " pen.fillStyle = text; pen.fillRect(0, 0, 1, 1);"
    " return Array.from(pen.getImageData(0, 0, 1, 1).data); };"
    "const background = () => { for (const element of [document.body, document.documentElement]) {"
    " const value = getComputedStyle(element).backgroundColor;"
    " if (colour(value)[3] === 255) { return colour(value); } } return [255, 255, 255, 255]; };"
)


class screen_reader(page_case):
    def test_accessible_names_hold_the_questions(self):
        self.open()
        names = {
            "inizio-ore": f"{COMING_HOME} Ore",
            "inizio-minuti": f"{COMING_HOME} Minuti",
            "dormire-ore": "A che ora vai a dormire? Ore",
            "dormire-minuti": "A che ora vai a dormire? Minuti",
            "pasti-ore": "Quanto tempo perdi durante i pasti? Ore",
            "pasti-minuti": "Quanto tempo perdi durante i pasti? Minuti",
        }
        for element_id, name in names.items():
            with self.subTest(element_id):
                if ENGINE == "firefox":
                    # Asked the other way round: which elements have this name.
                    self.assertEqual(self.engine.has_accessible_name(name), [element_id])
                else:
                    computed = " ".join(self.engine.accessible_name(element_id).split())
                    self.assertEqual(computed, name)
        with self.subTest("on a holiday"):
            self.engine.click('input[name="festivo"][value="1"]')
            self.wait_until(lambda: self.text("inizio-domanda") == WAKING_UP)
            if ENGINE == "firefox":
                self.assertEqual(self.engine.has_accessible_name(f"{WAKING_UP} Ore"), ["inizio-ore"])
            else:
                self.assertEqual(
                    " ".join(self.engine.accessible_name("inizio-ore").split()), f"{WAKING_UP} Ore"
                )

    def test_live_regions_are_there_before_their_text(self):
        self.open()
        regions = self.run_script(
            "return Array.from(document.querySelectorAll('[id$=-errore]'), (message) => message.id)"
            ".concat(['risultati']).map((id) => { const element = document.getElementById(id);"
            " const live = element.getAttribute('aria-live')"
            "  || {status: 'polite', alert: 'assertive'}[element.getAttribute('role')] || null;"
            " return [id, element.textContent, live,"
            "  getComputedStyle(element).display !== 'none' && !element.closest('[hidden]')]; });"
        )
        self.assertEqual(
            [region[0] for region in regions[:-1]], [f"{field}-errore" for field in TIME_FIELDS]
        )
        for element_id, text, live, rendered in regions:
            with self.subTest(element_id):
                self.assertEqual(text, "")
                self.assertIn(live, ["polite", "assertive"])
                # A region a screen reader tracks is one it can see, empty.
                self.assertTrue(rendered, f"{element_id} is display:none while empty")
        self.assertEqual(self.attribute("risultati", "aria-live"), "polite")
        self.assertEqual(self.attribute("risultati", "role"), "status")

    def test_figures_announced_once_per_change(self):
        self.open()
        self.fill(["18", "30", "23", "0", "1", ""])
        self.wait_for_lines(lines_of("3h 30m", "2h 20m", "1h 10m"))
        self.run_script(
            "window.heard = [];"
            "const results = document.getElementById('risultati');"
            "new MutationObserver(() => window.heard.push(results.textContent))"
            " .observe(results, {childList: true, subtree: true, characterData: true});"
        )
        heard = []
        for key, lines in [
            ("1", lines_of("3h 29m", "2h 19m", "1h 10m")),
            ("5", EXAMPLE_LINES),
            ("x", []),
        ]:
            with self.subTest(key):
                self.type_keys("pasti-minuti", key)
                self.wait_for_lines(lines)
                # Whatever else the script does after the keystroke.
                time.sleep(0.2)
                everything = self.run_script("return window.heard;")
                new, heard = everything[len(heard):], everything
                self.assertEqual(new, ["\n".join(lines)])
        # A keystroke that changes no figure says nothing.
        self.type_keys("dormire-ore", " ")
        time.sleep(0.2)
        self.assertEqual(self.run_script("return window.heard;"), heard)

    def test_bar_read_once_and_its_parts_seen_against_the_page(self):
        for scheme in ["light", "dark"]:
            with self.subTest(scheme), self.color_scheme(scheme):
                self.open(EXAMPLE)
                self.wait_for_lines(EXAMPLE_LINES)
                self.assertEqual(self.attribute("grafico-barra", "aria-hidden"), "true")
                self.assertIn("2h 10m", self.text("grafico-testo"))
                colours = self.run_script(
                    READ_COLOUR + "return {page: background(),"
                    " studio: colour(getComputedStyle(document.getElementById('barra-studio')).fill),"
                    " creativita: colour(getComputedStyle("
                    "  document.getElementById('barra-creativita')).fill)};"
                )
                for part in ["studio", "creativita"]:
                    ratio = contrast(colours[part], colours["page"])
                    self.assertGreaterEqual(ratio, 3, f"{part} {colours[part]} on {colours['page']}")


class accessibility(page_case):
    def violations(self):
        with open(os.environ["TEMPO_LIBERO_AXE"], encoding="utf-8") as axe:
            source = axe.read()
        # Run as the driver's own script: the page's policy allows no eval.
        self.run_script(source + "\nreturn null;")
        return self.run_script(
            "const results = await axe.run(document);"
            "return results.violations.map((violation) => violation.id + ': '"
            " + violation.nodes.map((node) => node.target.join(' ')).join(', '));"
        )

    def test_axe_finds_nothing_with_figures_or_with_an_error(self):
        for scheme in ["light", "dark"]:
            with self.subTest(scheme), self.color_scheme(scheme):
                self.open(EXAMPLE)
                self.wait_for_lines(EXAMPLE_LINES)
                self.assertEqual(self.violations(), [])
                self.type_keys("dormire-ore", "x")
                self.wait_for_lines([])
                self.assertEqual(self.violations(), [])


class opened_from_disk(page_case):
    def test_page_from_disk_computes_without_a_worker(self):
        self.engine.goto(f"file://{os.path.abspath(SITE)}/index.html?{EXAMPLE}")
        self.wait_for_lines(EXAMPLE_LINES)
        self.type_keys("pasti-minuti", "x")
        self.wait_for_lines([])
        self.assertFalse(
            self.run_script(
                "return 'serviceWorker' in navigator && !!navigator.serviceWorker.controller;"
            )
        )
        with self.subTest("no error in the console"), self.in_this_engine():
            self.assertEqual(self.engine.errors(), [])


class offline(page_case):
    def assert_opens_offline(self, address):
        self.server.stop()
        self.engine.goto(address + "index.html?inizio=20&dormire=1&pasti=0")
        self.wait_for_core()
        self.wait_for_lines(lines_of("5h 0m", "3h 20m", "1h 40m"))
        self.type_keys("pasti-minuti", "30")
        self.wait_for_lines(lines_of("4h 30m", "3h 0m", "1h 30m"))
        # As the home screen opens it: the folder itself, the answers kept.
        self.engine.goto(address)
        self.wait_for_core()
        self.wait_for_lines(lines_of("4h 30m", "3h 0m", "1h 30m"))

    def test_after_one_visit_page_opens_and_computes_with_no_network(self):
        self.open()
        self.wait_for_worker()
        self.assert_opens_offline(self.server.address)

    def test_from_a_sub_folder_online_and_offline(self):
        self.server.close()
        self.server = site_server(prefix="/strumenti/tempo/")
        self.addCleanup(self.server.close)
        self.engine.goto(self.server.address + "?" + EXAMPLE)
        self.wait_for_core()
        self.wait_for_lines(EXAMPLE_LINES)
        self.wait_for_worker()
        self.assertEqual(
            self.run_script("return (await navigator.serviceWorker.getRegistration()).scope;"),
            self.server.address,
        )
        self.assert_opens_offline(self.server.address)

    def test_new_version_reaches_a_returning_visitor(self):
        new_version = VERSION + ".1"
        second_site = self.second_site(new_version)
        self.open(EXAMPLE)
        self.wait_for_worker()
        self.assertEqual(self.text("versione").strip(), f"versione {VERSION}")
        first_caches = self.cache_names()
        self.assertEqual(len(first_caches), 1)

        self.server.stop()
        self.server.serve(second_site)
        self.server.start()
        # The first load may still show the old site; meanwhile its new
        # worker installs, takes over and leaves its cache alone.
        self.open(EXAMPLE)
        self.wait_until(
            lambda: self.run_script(
                "const registration = await navigator.serviceWorker.getRegistration();"
                "const names = await caches.keys();"
                "return !registration.installing && !registration.waiting"
                " && names.length === 1 && names[0] !== arguments[0];",
                first_caches[0],
            ),
            lambda: f"waiting for the new worker alone, with caches {self.cache_names()}",
            seconds=20,
        )
        self.open(EXAMPLE)
        self.assertEqual(self.text("versione").strip(), f"versione {new_version}")
        self.assertEqual(len(self.cache_names()), 1)

        self.server.stop()
        self.open(EXAMPLE)
        self.assertEqual(self.text("versione").strip(), f"versione {new_version}")
        self.wait_for_lines(EXAMPLE_LINES)

    def second_site(self, new_version):
        """The built site with another version, and its worker written
        again as the build writes it."""
        folder = tempfile.mkdtemp(prefix="tempo_libero_site.")
        self.addCleanup(shutil.rmtree, folder, True)
        site = os.path.join(folder, "site")
        shutil.copytree(SITE, site)
        changed = False
        for name in os.listdir(site):
            if name.endswith((".html", ".js")) and name != "sw.js":
                path = os.path.join(site, name)
                with open(path, encoding="utf-8") as file:
                    text = file.read()
                if f"versione {VERSION}" in text:
                    with open(path, "w", encoding="utf-8") as file:
                        file.write(text.replace(f"versione {VERSION}", f"versione {new_version}"))
                    changed = True
        self.assertTrue(changed, f"no 'versione {VERSION}' in the site's files")
        source = os.environ["TEMPO_LIBERO_SOURCE_DIR"]
        subprocess.run(
            [
                os.environ.get("TEMPO_LIBERO_CMAKE", "cmake"),
                "-D",
                f"input={source}/web/sw.js",
                "-D",
                f"output={site}/sw.js",
                "-D",
                "site_files="
                + ";".join(
                    os.path.join(site, name) for name in sorted(os.listdir(site)) if name != "sw.js"
                ),
                "-P",
                f"{source}/web/service_worker.cmake",
            ],
            check=True,
        )
        return site


class home_screen(page_case):
    def test_manifest_names_the_page_and_its_icons(self):
        self.open()
        self.wait_for_worker()
        manifest = self.run_script(
            "const link = document.querySelector('link[rel=manifest]');"
            "const manifest = await (await fetch(link.href)).json();"
            "const touch = await fetch(document.querySelector('link[rel=apple-touch-icon]').href);"
            "return {manifest, base: link.href, touch: (await touch.blob()).type};"
        )
        self.assertEqual(manifest["manifest"]["name"], "Tempo libero")
        self.assertEqual(manifest["manifest"]["display"], "standalone")
        icons = [
            urllib.parse.urljoin(manifest["base"], icon["src"])
            for icon in manifest["manifest"]["icons"]
        ]
        self.assertIn(f"{self.server.origin}/tempo_libero.svg", icons)
        self.assertEqual(manifest["touch"], "image/png")
        # The drawing is the desktop packages' own.
        with open(os.path.join(SITE, "tempo_libero.svg"), "rb") as site_icon, open(
            os.environ["TEMPO_LIBERO_ICON"], "rb"
        ) as package_icon:
            self.assertEqual(site_icon.read(), package_icon.read())

    def test_chromium_can_install_it(self):
        self.open()
        self.wait_for_worker()
        with self.in_this_engine():
            manifest = self.engine.devtools("Page.getAppManifest", {})
        self.assertEqual(manifest["errors"], [])
        self.assertEqual(
            self.engine.devtools("Page.getInstallabilityErrors", {}), {"installabilityErrors": []}
        )


class privacy(page_case):
    def test_no_request_leaves_the_pages_origin(self):
        # What the page fetched, as the page itself counts it.
        self.open(EXAMPLE)
        self.wait_for_lines(EXAMPLE_LINES)
        self.fill(["7", "45", "22", "15", "2", "50"])
        self.engine.reload()
        self.wait_for_core()
        addresses = self.run_script(
            "return performance.getEntriesByType('navigation')"
            ".concat(performance.getEntriesByType('resource')).map((entry) => entry.name);"
        )
        self.assertTrue(
            any(address.startswith(f"{self.server.origin}/index.html") for address in addresses),
            addresses,
        )
        foreign = [address for address in addresses if not address.startswith(self.server.origin + "/")]
        self.assertEqual(foreign, [])

    def test_no_request_leaves_the_origin_in_chromiums_log(self):
        # Chromium's log holds the worker's requests as well.
        self.open(EXAMPLE)
        with self.in_this_engine():
            self.engine.devtools("Network.enable", {})
        self.wait_for_worker()
        self.engine.reload()
        self.wait_for_core()
        addresses = []
        for entry in self.engine.browser.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                params = message["params"]
                if params.get("documentURL", "").startswith(self.server.origin + "/"):
                    addresses.append(params["request"]["url"])
        self.assertTrue(
            any(address.startswith(f"{self.server.origin}/index.html") for address in addresses),
            addresses,
        )
        foreign = [address for address in addresses if not address.startswith(self.server.origin + "/")]
        self.assertEqual(foreign, [])

    def test_no_violation_of_the_content_security_policy_on_the_way_in(self):
        with self.in_this_engine():
            self.engine.init_script(
                "window.violations = [];"
                "document.addEventListener('securitypolicyviolation',"
                " (event) => window.violations.push(event.violatedDirective));"
            )
        self.open(EXAMPLE)
        self.wait_for_lines(EXAMPLE_LINES)
        self.type_keys("pasti-minuti", "x")
        self.wait_for_lines([])
        self.assertEqual(self.run_script("return window.violations;"), [])

    def test_inline_script_does_not_run(self):
        self.open(EXAMPLE)
        self.wait_for_lines(EXAMPLE_LINES)
        ran = self.run_script(
            "const script = document.createElement('script');"
            "script.textContent = 'window.inline_ran = true';"
            "document.body.append(script);"
            "return window.inline_ran === true;"
        )
        self.assertFalse(ran)


class lighthouse(unittest.TestCase):
    """Lighthouse's audits in mobile mode. It drives Chromium alone, over
    the devtools protocol."""

    def test_accessibility_best_practices_and_seo_score_100(self):
        if ENGINE != "chromium":
            self.skipTest("Lighthouse audits through Chromium's devtools protocol")
        server = site_server()
        self.addCleanup(server.close)
        report_folder = tempfile.mkdtemp(prefix="tempo_libero_lighthouse.")
        self.addCleanup(shutil.rmtree, report_folder, True)
        report = os.path.join(report_folder, "report.json")
        environment = dict(
            os.environ, CHROME_PATH=os.environ.get("TEMPO_LIBERO_CHROMIUM", "/usr/bin/chromium")
        )
        subprocess.run(
            [
                "node",
                os.environ["TEMPO_LIBERO_LIGHTHOUSE"],
                f"{server.address}index.html?{EXAMPLE}",
                "--only-categories=accessibility,best-practices,seo",
                "--form-factor=mobile",
                "--chrome-flags=--headless=new --no-sandbox --disable-gpu",
                "--output=json",
                f"--output-path={report}",
                "--quiet",
            ],
            check=True,
            env=environment,
            timeout=240,
        )
        with open(report, encoding="utf-8") as file:
            result = json.load(file)
        scores = {name: category["score"] for name, category in result["categories"].items()}
        failing = [
            f"{audit['id']}: {audit['title']}"
            for audit in result["audits"].values()
            if audit.get("score") is not None and audit["score"] < 1
            and audit.get("scoreDisplayMode") in ("binary", "numeric")
        ]
        self.assertEqual(
            scores, {"accessibility": 1, "best-practices": 1, "seo": 1}, "\n".join(failing)
        )


if __name__ == "__main__":
    if len(sys.argv) > 1 and sys.argv[1] in engines.NAMES:
        ENGINE = sys.argv.pop(1)
    unittest.main()
