"""The page as people use it, in each of the three engines phones use:
times typed and pasted as people write them, calm while typing, fields
that do not read, the links, the evening routine and a new day, a browser
that cannot run the page, a page opened from disk, offline use, updates,
sub-folders, the home screen, privacy and Lighthouse.

Each case is written once, over the small interface of engines.py. Run by
CTest, one case class in one engine at a time:
    python3 page_test.py ENGINE CLASS
with ENGINE chromium, firefox or webkit, and in the environment
TEMPO_LIBERO_SITE (the built site), TEMPO_LIBERO_VERSION (the project's
version) and, for the update case, TEMPO_LIBERO_SOURCE_DIR and
TEMPO_LIBERO_CMAKE, to write a second site's service worker as the build
writes it.
"""

import contextlib
import functools
import http.server
import json
import os
import re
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

FIELDS = ["inizio", "dormire", "pasti"]
EXAMPLE = "inizio=18:30&dormire=23:00&pasti=1:15&festivo=2"
EXAMPLE_ANSWERS = ["18:30", "23:00", "1:15"]
EXAMPLE_LINES = [
    "Tempo libero: 3h 15m",
    "Tempo passioni/studio: 2h 10m",
    "Tempo creatività: 1h 6m",
]
COMING_HOME = "A che ora torni a casa?"
DAY_BEGAN = "A che ora è cominciata la tua giornata?"
CLOCK_MESSAGE = "Scrivi un orario, come 18.30 o 1830."
CLOCK_RANGE_MESSAGE = "Un orario va da 0:00 a 24:00."
MEALS_MESSAGE = "Scrivi i minuti, come 45, oppure ore e minuti, come 1.15."
MEALS_RANGE_MESSAGE = "I pasti durano al massimo 24 ore."
WAITING_FOR_ALL = "I risultati compaiono quando hai scritto le tre risposte."
WAITING_FOR = "I risultati compaiono quando hai scritto anche "
FINISHING = "I risultati compaiono quando hai finito di scrivere "
# What each field is called in the waiting texts.
FIELD_NAMES = {
    "inizio": "l'ora d'inizio",
    "dormire": "l'ora per dormire",
    "pasti": "il tempo dei pasti",
}
CORRECT_IT = "Correggi il campo segnato per vedere i risultati."
CANNOT_RUN = "Questo browser non riesce a far funzionare la pagina: prova con uno più recente."
KEPT_KEY = "tempo_libero.risposte"
DIARY_KEY = "tempo_libero.diario"
DIARY_VERSION_LINE = "tempo_libero diario 1"
DIARY_HEADER = "data,festivo,inizio,dormire,pasti,libero,passioni_studio,creativita"
# The page's "now", a local date and time, for the tab's session.
CLOCK_KEY = "tempo_libero.orologio"
# A Thursday evening, no holiday: every test's clock unless it sets one.
ORDINARY_EVENING = "2026-12-17T20:00"


def lines_of(free, study, creativity):
    return [
        f"Tempo libero: {free}",
        f"Tempo passioni/studio: {study}",
        f"Tempo creatività: {creativity}",
    ]


def start_question(holiday):
    return DAY_BEGAN if holiday == "1" else COMING_HOME


def waiting_for(*missing):
    return WAITING_FOR + " e ".join(missing) + "."


def finishing(element_id):
    return FINISHING + FIELD_NAMES[element_id] + "."


def diary_figures(lines):
    """The diary's minutes of three result lines: "3h 15m" is 195."""
    minutes = []
    for row in lines:
        hours, _, rest = row.split(": ")[1].partition("h ")
        minutes.append(str(int(hours) * 60 + int(rest.rstrip("m"))))
    return ",".join(minutes)


def link_answers(query):
    return dict(urllib.parse.parse_qsl(query.lstrip("?"), keep_blank_values=True))


class quiet_handler(http.server.SimpleHTTPRequestHandler):
    """A static server's answers, from whatever folder the server serves
    now; beside them two pages of the test's own on the same origin: the
    phone, a page holding the site in an iframe of a phone's size, and a
    blank page, where the test sets the tab's storage before the site
    opens."""

    def __init__(self, *arguments, server_side, **named):
        self.server_side = server_side
        super().__init__(*arguments, directory=server_side.directory, **named)

    def do_GET(self):
        path = urllib.parse.urlsplit(self.path).path
        if path == self.server_side.prefix + "telefono.html":
            self.send_phone()
        elif path == self.server_side.prefix + "vuota.html":
            # With an icon of its own, so the browser asks the server for none.
            self.send_page(
                b"<!doctype html><html><head><meta charset='utf-8'><title>vuota</title>"
                b"<link rel='icon' href='data:,'></head></html>"
            )
        else:
            super().do_GET()

    def send_phone(self):
        query = dict(urllib.parse.parse_qsl(urllib.parse.urlsplit(self.path).query))
        source = "index.html" + (f"?{query['q']}" if query.get("q") else "")
        self.send_page(
            (
                "<!doctype html><html><head><meta charset='utf-8'><title>telefono</title></head>"
                "<body style='margin:0;background:#808080'>"
                f"<iframe id='telefono' src='{source}' title='pagina'"
                f" style='display:block;border:0;width:{int(query['w'])}px;height:{int(query['h'])}px'>"
                "</iframe></body></html>"
            ).encode()
        )

    def send_page(self, body):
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

    def serve(self, site, prefix=None):
        """Serves this folder from now on, at the same address; or, given
        another sub-folder, there as well."""
        prefix = prefix or self.prefix
        if prefix == "/":
            self.directory = site
            return
        if self.root is None:
            self.root = tempfile.mkdtemp(prefix="tempo_libero_root.")
        link = os.path.join(self.root, prefix.strip("/"))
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


# What the page shows in its results, as a person sees them: each line's
# text without its spoken form, which is for screen readers.
SHOWN_LINES = (
    "return Array.from(document.querySelectorAll('#risultati p.riga'), (row) => {"
    " const shown = row.cloneNode(true);"
    " shown.querySelectorAll('.nascosto').forEach((spoken) => spoken.remove());"
    " return shown.textContent.replace(/\\s+/g, ' ').trim(); });"
)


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

    def open(self, query="", page="index.html", clock=ORDINARY_EVENING):
        """Opens the page on this test's origin, with the page's clock at
        this local date and time (None: the device's), since what the page
        shows depends on the day."""
        if clock is not None:
            self.set_clock(clock)
        self.engine.goto(self.server.address + page + (f"?{query}" if query else ""))
        self.wait_for_core()

    def set_clock(self, when):
        """The page's "now" for this tab, from its next start: a blank page
        of the origin holds the storage until the page opens."""
        self.on_this_origin()
        self.run_script("sessionStorage.setItem(arguments[0], arguments[1]);", CLOCK_KEY, when)

    def forget(self):
        """Nothing kept on this origin, as before the first visit: from a
        blank page, as the page itself keeps its answers when it is left."""
        self.engine.goto(self.server.address + "vuota.html")
        self.run_script("localStorage.clear();")

    def on_this_origin(self):
        if not self.run_script("return location.origin === arguments[0];", self.server.origin):
            self.engine.goto(self.server.address + "vuota.html")

    def reopen(self, clock=None):
        """The page loaded again at its address, at another time if given."""
        if clock is not None:
            self.set_clock(clock)
        self.engine.reload()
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
        return self.run_script(SHOWN_LINES)

    def wait_for_lines(self, lines):
        seen = []

        def arrived():
            seen[:] = self.result_lines()
            return seen == lines

        self.wait_until(arrived, lambda: f"waiting for {lines}, with {seen} shown")

    def message(self, element_id):
        return self.text(f"{element_id}-errore").strip()

    def reading(self, element_id):
        """The reading beside a field, without the sign the page may put
        before it: empty when the reading is what was typed."""
        return self.text(f"{element_id}-lettura").strip().lstrip("=").strip()

    def type_keys(self, element_id, text):
        self.engine.type(f"#{element_id}", text)

    def type_at_end(self, element_id, text):
        """Keys typed after the field's text, as a person goes on typing."""
        self.run_script(
            "const field = document.getElementById(arguments[0]); field.focus();"
            "field.setSelectionRange(field.value.length, field.value.length);",
            element_id,
        )
        self.type_keys(element_id, text)

    def replace_keys(self, element_id, text):
        """The field's text replaced key by key, as a person types over a
        selected text: the first key takes the old text's place, with no
        empty field between."""
        if not text:
            self.clear(element_id)
            return
        self.run_script(
            "const field = document.getElementById(arguments[0]); field.focus(); field.value = '';",
            element_id,
        )
        self.type_keys(element_id, text)

    def clear(self, element_id):
        # Selected, then one key, as a person empties a field.
        self.run_script(
            "const field = document.getElementById(arguments[0]); field.focus(); field.select();",
            element_id,
        )
        self.engine.press("Backspace")

    def paste(self, element_id, text):
        self.run_script(
            "const field = document.getElementById(arguments[0]); field.focus();"
            "field.value = arguments[1];"
            "field.dispatchEvent(new InputEvent('input',"
            " {bubbles: true, inputType: 'insertFromPaste', data: arguments[1]}));",
            element_id,
            text,
        )

    def fill(self, answers):
        """Types the three answers key by key; None leaves a field as it is."""
        for element_id, text in zip(FIELDS, answers):
            if text is not None:
                self.replace_keys(element_id, text)

    def paste_all(self, answers):
        for element_id, text in zip(FIELDS, answers):
            if text is not None:
                self.paste(element_id, text)

    def field_values(self):
        return self.run_script(
            "return arguments[0].map((id) => document.getElementById(id).value);", FIELDS
        )

    def leave_field(self):
        self.run_script("document.activeElement.blur();")

    def holiday(self):
        return self.run_script(
            "const checked = document.querySelector('input[name=festivo]:checked');"
            "return checked && checked.value;"
        )

    def kept(self):
        return self.run_script("return JSON.parse(localStorage.getItem(arguments[0]));", KEPT_KEY)

    def wait_for_kept(self, answers):
        self.wait_until(
            lambda: [(self.kept() or {}).get(name) for name in FIELDS] == answers,
            lambda: f"waiting for {answers} to be kept, with {self.kept()}",
        )

    def watch_typing(self):
        """From now on, each state the page is drawn in: how many result
        lines, the fields' messages, the results' height."""
        self.run_script(
            "window.seen = [];"
            "const note = () => window.seen.push({"
            " lines: document.querySelectorAll('#risultati p.riga').length,"
            " messages: arguments[0].map((id) => document.getElementById(id + '-errore').textContent)"
            "  .join(''),"
            " waiting: document.getElementById('in-attesa').hidden ? ''"
            "  : document.getElementById('in-attesa').textContent,"
            " height: document.getElementById('resoconto').getBoundingClientRect().height});"
            "new MutationObserver(note).observe(document.body,"
            " {subtree: true, childList: true, characterData: true, attributes: true});"
            "note();",
            FIELDS,
        )

    def seen_while_typing(self):
        return self.run_script("return window.seen;")

    def listen_to_announcements(self):
        """From now on, every text a screen reader is given to say."""
        self.run_script(
            "window.heard = [];"
            "const region = document.getElementById('annuncio');"
            "new MutationObserver(() => window.heard.push(region.textContent))"
            " .observe(region, {childList: true, subtree: true, characterData: true});"
        )

    def heard(self):
        return [text for text in self.run_script("return window.heard;") if text.strip()]

    def type_slowly(self, element_id, text, pause):
        """The field emptied, then typed a key at a time, a pause after each,
        as many screen-reader users type; the focus stays in the field."""
        self.run_script(
            "const field = document.getElementById(arguments[0]); field.focus(); field.value = '';",
            element_id,
        )
        for key in text:
            self.type_keys(element_id, key)
            time.sleep(pause)

    def diary_row(self, day=ORDINARY_EVENING[:10]):
        """The diary's row of a day as the storage holds it, or None."""
        text = self.run_script("return localStorage.getItem(arguments[0]);", DIARY_KEY) or ""
        rows = [row for row in text.splitlines() if row.startswith(day + ",")]
        return rows[0] if rows else None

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

    def wait_for_new_worker(self, first_cache):
        """Until a new site's worker alone is left, with its own cache."""
        self.wait_until(
            lambda: self.run_script(
                "const registration = await navigator.serviceWorker.getRegistration();"
                "const names = await caches.keys();"
                "return !registration.installing && !registration.waiting"
                " && names.length === 1 && names[0] !== arguments[0];",
                first_cache,
            ),
            lambda: f"waiting for the new worker alone, with caches {self.cache_names()}",
            seconds=20,
        )

    def screenshot(self, name):
        folder = SCREENSHOTS or tempfile.gettempdir()
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, f"{ENGINE}-{name}.png")
        self.engine.screenshot(path)
        return path


# Every form a time is read from, each in a row whose free time is that of
# the example, 3h 15m: the field, its text, the reading shown beside it
# ("" when it is what was typed, None for a paste's invisible characters,
# whose reading may be shown or not), and the other answers of the row.
FORMS = [
    ("inizio", "18:30", "", {}),
    ("inizio", "18.30", "18:30", {}),
    ("inizio", "18,30", "18:30", {}),
    ("inizio", "18 30", "18:30", {}),
    ("inizio", "1830", "18:30", {}),
    ("inizio", "830", "8:30", {"dormire": "13:00"}),
    ("inizio", "8:05", "", {"dormire": "12:35"}),
    ("inizio", "8:5", "8:05", {"dormire": "12:35"}),
    ("inizio", "18", "18:00", {"pasti": "1:45"}),
    ("dormire", "2300", "23:00", {}),
    ("dormire", "23", "23:00", {}),
    ("dormire", "24:00", "", {"inizio": "19:30"}),
    ("dormire", "0:45", "", {"inizio": "20:15"}),
    ("pasti", "75", "1 h 15 min", {}),
    ("pasti", "90", "1 h 30 min", {"dormire": "23:15"}),
    ("pasti", "1:15", "1 h 15 min", {}),
    ("pasti", "1.15", "1 h 15 min", {}),
    ("pasti", "1,15", "1 h 15 min", {}),
    ("pasti", "1h15", "1 h 15 min", {}),
    ("pasti", "1 h 15 min", "", {}),
    ("pasti", "45", "45 min", {"dormire": "22:30"}),
    ("pasti", "45 min", "", {"dormire": "22:30"}),
    ("pasti", "45m", "45 min", {"dormire": "22:30"}),
    ("pasti", "1h", "1 h", {"dormire": "22:45"}),
    ("pasti", "1 ora", "1 h", {"dormire": "22:45"}),
    ("pasti", "2 ore", "2 h", {"dormire": "23:45"}),
]
# What a paste brings around a time: blanks, no-break spaces, zero-width
# characters.
PASTED_FORMS = [
    ("inizio", " 18:30 ", None, {}),
    ("inizio", "\u00a018:30\u00a0", None, {}),
    ("inizio", "\u200b18:30\u200b", None, {}),
    ("dormire", "\u202f23:00\ufeff", None, {}),
    ("pasti", "\u200b75 ", None, {}),
]
# Texts that are no answer, and what each field says of them once left.
REFUSED = [
    ("inizio", "18x", CLOCK_MESSAGE),
    ("inizio", "18.3", CLOCK_MESSAGE),
    ("inizio", "18:30:00", CLOCK_MESSAGE),
    ("inizio", "ore 18", CLOCK_MESSAGE),
    ("inizio", "24:30", CLOCK_RANGE_MESSAGE),
    ("dormire", "25", CLOCK_RANGE_MESSAGE),
    ("dormire", "23:", CLOCK_MESSAGE),
    ("dormire", "2147483648", CLOCK_MESSAGE),
    ("pasti", "abc", MEALS_MESSAGE),
    ("pasti", "1.5", MEALS_MESSAGE),
    ("pasti", "25:00", MEALS_RANGE_MESSAGE),
    ("pasti", "1441", MEALS_RANGE_MESSAGE),
    ("pasti", "99999999999999999999", MEALS_RANGE_MESSAGE),
]


def source_text(path):
    with open(os.path.join(os.environ["TEMPO_LIBERO_SOURCE_DIR"], path), encoding="utf-8") as file:
        return file.read()


def header_enums(text):
    """Each enum class of a C++ header: its members and their numbers."""
    enums = {}
    for name, body in re.findall(r"enum class (\w+)[^{]*\{(.*?)\};", text, re.S):
        members = {}
        number = -1
        for item in re.sub(r"//[^\n]*", "", body).split(","):
            member, _, value = item.partition("=")
            if member.strip():
                number = int(value) if value.strip() else number + 1
                members[member.strip()] = number
        enums[name] = members
    return enums


class typed_answers(page_case):
    def test_script_names_the_cores_numbers_and_calls_as_its_headers_do(self):
        script = source_text("web/app.js")
        enums = {}
        for header in ["page/core_binding.hpp", "page/time_entry.hpp", "page/diary.hpp"]:
            enums.update(header_enums(source_text(header)))
        named = {
            name: {member: int(number) for member, number in re.findall(r"(\w+): (\d+)", body)}
            for name, body in re.findall(r"const (\w+) = \{([^}]*)\};", script)
        }
        for name in ["entry_state", "day_outcome", "text_slot", "picture_share", "storage_reading"]:
            with self.subTest(name):
                self.assertEqual(named.get(name), enums[name])
        declared = set(re.findall(r"\b(tempo_\w+)\(", source_text("page/core_binding.hpp")))
        export_list = source_text("site/CMakeLists.txt").partition("set(exported_functions")[2]
        exported = set(re.findall(r"\b_(tempo_\w+)", export_list.partition(")")[0]))
        self.assertEqual(exported, declared)
        self.assertLessEqual(set(re.findall(r"core\._(tempo_\w+)", script)), declared)

    def answers_of(self, element_id, text, others):
        answers = dict(zip(FIELDS, EXAMPLE_ANSWERS), **others)
        answers[element_id] = text
        return [answers[name] for name in FIELDS]

    def assert_reads(self, element_id, reading):
        self.assertEqual(self.message(element_id), "")
        self.assertIsNone(self.attribute(element_id, "aria-invalid"))
        if reading is not None:
            self.assertEqual(self.reading(element_id), reading)
            if reading:
                self.assertTrue(self.shown(f"{element_id}-lettura"))

    def test_every_form_typed_key_by_key_gives_its_figures_and_reading(self):
        self.open()
        for element_id, text, reading, others in FORMS:
            with self.subTest(field=element_id, text=text):
                answers = self.answers_of(element_id, text, others)
                self.paste_all(
                    [None if name == element_id else text for name, text in zip(FIELDS, answers)]
                )
                self.replace_keys(element_id, text)
                self.wait_for_lines(EXAMPLE_LINES)
                self.assert_reads(element_id, reading)
                # Left, it stays read.
                self.leave_field()
                self.assertEqual(self.result_lines(), EXAMPLE_LINES)
                self.assert_reads(element_id, reading)

    def test_every_form_pasted_gives_its_figures_and_reading(self):
        self.open()
        for element_id, text, reading, others in FORMS + PASTED_FORMS:
            with self.subTest(field=element_id, text=text):
                self.paste_all(self.answers_of(element_id, text, others))
                self.wait_for_lines(EXAMPLE_LINES)
                self.assert_reads(element_id, reading)

    def test_figures_are_the_consoles(self):
        cases = {
            "the example, its odd minute shown one higher": (EXAMPLE_ANSWERS, EXAMPLE_LINES),
            "bedtime after midnight": (["20:00", "1:00", "0"], lines_of("5h 0m", "3h 20m", "1h 40m")),
            "both borrows": (["7:45", "22:15", "2:50"], lines_of("11h 40m", "7h 46m", "3h 54m")),
            "an odd minute of creativity": (
                ["7:05", "22:15", "2:50"],
                lines_of("12h 20m", "8h 13m", "4h 8m"),
            ),
            "meals in minutes": (["18:30", "23:00", "45"], lines_of("3h 45m", "2h 30m", "1h 16m")),
            "midnight as 24:00, meals in hours": (
                ["7", "24:00", "1h"],
                lines_of("16h 0m", "10h 40m", "5h 20m"),
            ),
            "a start of minutes in two digits": (
                ["19:45", "23:00", "1:15"],
                lines_of("2h 0m", "1h 20m", "0h 40m"),
            ),
        }
        self.open()
        for name, (answers, lines) in cases.items():
            with self.subTest(name):
                self.fill(answers)
                self.wait_for_lines(lines)

    def test_no_free_time_said_in_words_with_no_bar(self):
        cases = {
            "meals longer than the evening": (
                ["18:30", "23:00", "5:00"],
                "Non resta tempo libero: i pasti superano di 30 minuti"
                " il tempo fino a quando vai a dormire.",
            ),
            "meals as long as the evening": (
                ["22:00", "23:00", "60"],
                "Non resta tempo libero: i pasti prendono tutto il tempo fino a quando vai a dormire.",
            ),
            "no meals, bedtime at the start": (
                ["18:00", "18:00", "0"],
                "Non resta tempo libero: l'ora per dormire è la stessa dell'inizio.",
            ),
        }
        self.open(EXAMPLE)
        for name, (answers, sentence) in cases.items():
            with self.subTest(name):
                self.fill(answers)
                self.wait_for_lines([sentence])
                self.assertFalse(self.shown("grafico"))
                self.assertFalse(self.shown("in-attesa"))
                # Figures again: the bar comes back.
                self.fill(EXAMPLE_ANSWERS)
                self.wait_for_lines(EXAMPLE_LINES)
                self.assertTrue(self.shown("grafico"))

    def test_bar_splits_two_to_one_its_creativity_after_the_study(self):
        self.open(EXAMPLE)
        self.wait_for_lines(EXAMPLE_LINES)
        self.assertTrue(self.shown("grafico"))
        bar = self.run_script(
            "return ['barra-studio', 'barra-creativita'].map((id) => {"
            " const part = document.getElementById(id);"
            " return [parseFloat(part.getAttribute('x') || '0'),"
            "  parseFloat(part.getAttribute('width'))]; });"
        )
        (study_x, study), (creativity_x, creativity) = bar
        self.assertAlmostEqual(study / (study + creativity), 2 / 3, delta=0.005)
        self.assertEqual(study_x, 0)
        # The creativity part starts where the study part ends.
        self.assertAlmostEqual(creativity_x, study, delta=0.001)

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
        answers = [name for name in order if name in FIELDS or name == "festivo"]
        self.assertEqual(answers[:4], ["festivo"] + FIELDS, order)
        for button in ["adesso", "condividi", "ricomincia"]:
            self.assertIn(button, order)
        # Adesso goes with the start, before the next question.
        self.assertLess(order.index("adesso"), order.index("dormire"), order)
        self.assertLess(order.index("pasti"), order.index("condividi"), order)


# Texts typed a key at a time with the focus kept in the field, each over
# the example's other answers: the figures each gives, the diary's row they
# leave, and the next-day note it alone may be heard with (None: none).
TYPED_SLOWLY = [
    ("inizio", "18:30", EXAMPLE_LINES, "18:30,23:00,75", None),
    ("dormire", "23:00", EXAMPLE_LINES, "18:30,23:00,75", None),
    ("pasti", "1:15", EXAMPLE_LINES, "18:30,23:00,75", None),
    ("dormire", "1:15", lines_of("5h 30m", "3h 40m", "1h 50m"), "18:30,01:15,75", "il giorno dopo"),
]
# A text left in focus that does not read as a whole answer, what the
# figures wait for meanwhile, and the message it gets once left.
HALF_TYPED = [
    ("pasti", "1,5", MEALS_MESSAGE),
    ("inizio", "7.5", CLOCK_MESSAGE),
    ("inizio", "19,3", CLOCK_MESSAGE),
    ("dormire", "25", CLOCK_RANGE_MESSAGE),
]


class calm_typing(page_case):
    def assert_calm(self, element_id):
        """Every state drawn while typing had no message, and either
        figures or the results' waiting text for this field."""
        seen = self.seen_while_typing()
        self.assertTrue(seen)
        self.assertEqual([state for state in seen if state["messages"]], [])
        self.assertEqual(
            [state for state in seen if state["lines"] != 3 and state["waiting"] != finishing(element_id)],
            [],
        )
        heights = [state["height"] for state in seen]
        self.assertLess(max(heights) - min(heights), 0.5, f"the results' heights: {heights}")
        self.assertEqual(self.run_script("return document.activeElement.id;"), element_id)

    def test_times_typed_key_by_key_show_figures_only_for_what_reads(self):
        cases = {
            "19:45, through 19:": ("inizio", "19:45", lines_of("2h 0m", "1h 20m", "0h 40m")),
            "23.30, through 23. and 23.3": ("dormire", "23.30", lines_of("3h 45m", "2h 30m", "1h 16m")),
            "1830, through 183": ("inizio", "1830", EXAMPLE_LINES),
            "1 h 15 min, through 1 h and 1 h 15 m": ("pasti", "1 h 15 min", EXAMPLE_LINES),
        }
        self.open(EXAMPLE)
        for name, (element_id, text, lines) in cases.items():
            with self.subTest(name):
                self.fill(EXAMPLE_ANSWERS)
                self.wait_for_lines(EXAMPLE_LINES)
                self.watch_typing()
                self.replace_keys(element_id, text)
                self.wait_for_lines(lines)
                self.assert_calm(element_id)

    def test_half_typed_text_shows_no_figures_of_its_own_until_left(self):
        for element_id, text, message in HALF_TYPED:
            for how in ["left", "Enter"]:
                with self.subTest(text=text, how=how):
                    self.forget()
                    self.open(EXAMPLE)
                    self.wait_for_lines(EXAMPLE_LINES)
                    self.wait_until(lambda: self.diary_row(), "waiting for the link's day in the diary")
                    row = self.diary_row()
                    self.listen_to_announcements()
                    self.replace_keys(element_id, text)
                    # Past the pause a screen reader waits for.
                    time.sleep(1.5)
                    self.assertEqual(self.result_lines(), [])
                    self.assertEqual(self.text("in-attesa"), finishing(element_id))
                    self.assertTrue(self.shown("in-attesa"))
                    self.assertEqual(self.reading(element_id), "")
                    self.assertEqual(self.message(element_id), "")
                    self.assertEqual(self.heard(), [])
                    self.assertEqual(self.diary_row(), row)
                    self.assertEqual(self.kept()[element_id], EXAMPLE_ANSWERS[FIELDS.index(element_id)])
                    self.engine.press("Tab" if how == "left" else "Enter")
                    self.wait_until(
                        lambda: self.message(element_id) == message,
                        lambda: f"waiting for {message!r}, with {self.message(element_id)!r}",
                    )
                    self.assertEqual(self.attribute(element_id, "aria-invalid"), "true")
                    self.assertEqual(self.text("in-attesa"), CORRECT_IT)
                    self.assertEqual(self.heard(), [])
                    self.assertEqual(self.diary_row(), row)
                    # Opened again: the last answer that read, and the day's figures.
                    self.reopen()
                    self.assertEqual(self.field_values(), EXAMPLE_ANSWERS)
                    self.wait_for_lines(EXAMPLE_LINES)

    def test_unfinished_text_is_judged_as_it_stands_when_left_or_entered(self):
        self.open(EXAMPLE)
        self.wait_for_lines(EXAMPLE_LINES)
        self.replace_keys("inizio", "19")
        nineteen = lines_of("2h 45m", "1h 50m", "0h 56m")
        self.wait_for_lines(nineteen)
        for how in ["left", "Enter"]:
            with self.subTest(how):
                self.watch_typing()
                self.type_at_end("inizio", ":")
                self.wait_for_lines([])
                self.assert_calm("inizio")
                if how == "left":
                    self.engine.press("Tab")
                else:
                    self.engine.press("Enter")
                self.wait_until(lambda: self.message("inizio") == CLOCK_MESSAGE, "for the message")
                self.assertTrue(self.shown("inizio-errore"))
                self.assertEqual(self.attribute("inizio", "aria-invalid"), "true")
                self.assertEqual(self.result_lines(), [])
                self.assertEqual(self.text("in-attesa"), CORRECT_IT)
                self.assertEqual(self.field_values()[0], "19:")
                # Finished, the message goes and the figures come.
                self.type_at_end("inizio", "45")
                self.wait_for_lines(lines_of("2h 0m", "1h 20m", "0h 40m"))
                self.assertEqual(self.message("inizio"), "")
                self.replace_keys("inizio", "19")
                self.wait_for_lines(nineteen)

    def test_text_that_can_no_longer_read_is_refused_at_once(self):
        self.open(EXAMPLE)
        self.wait_for_lines(EXAMPLE_LINES)
        for element_id, text, message in [
            ("inizio", "19:x", CLOCK_MESSAGE),
            ("dormire", "23:75", CLOCK_RANGE_MESSAGE),
            ("pasti", "1:15x", MEALS_MESSAGE),
        ]:
            with self.subTest(text=text):
                self.replace_keys(element_id, text)
                self.wait_until(lambda: self.message(element_id) == message, f"waiting for {message}")
                self.assertEqual(self.run_script("return document.activeElement.id;"), element_id)
                self.wait_for_lines([])
                self.replace_keys(element_id, EXAMPLE_ANSWERS[FIELDS.index(element_id)])
                self.wait_for_lines(EXAMPLE_LINES)

    def test_slow_typing_is_heard_once_finished_and_kept_in_the_diary(self):
        # Fast, and at one key a second and more, as many screen-reader users type.
        for pause in [0.2, 1.3]:
            for element_id, text, lines, row, next_day in TYPED_SLOWLY:
                with self.subTest(pause=pause, field=element_id, text=text):
                    self.forget()
                    self.open()
                    # Other figures before, so that the typed text's are new.
                    before = ["18:30", "23:00", "75"]
                    before[FIELDS.index(element_id)] = "0" if element_id == "pasti" else "20:00"
                    self.paste_all(before)
                    self.leave_field()
                    self.wait_until(lambda: self.diary_row(), "waiting for the day in the diary")
                    self.listen_to_announcements()
                    self.type_slowly(element_id, text, pause)
                    self.wait_for_lines(lines)
                    # The pause a screen reader waits for, then a moment more.
                    self.wait_until(lambda: self.heard(), "waiting for the figures to be heard", seconds=5)
                    time.sleep(1.5)
                    heard = self.heard()
                    self.assertEqual(self.run_script("return document.activeElement.id;"), element_id)
                    self.assertEqual(len(heard), 1, heard)
                    spoken = self.run_script(
                        "return document.querySelector('#risultati p.riga .nascosto').textContent;"
                    )
                    self.assertIn(f"Tempo libero: {spoken}.", heard[0])
                    self.assertEqual("il giorno dopo" in heard[0], next_day is not None, heard)
                    self.assertNotIn("stesso giorno", heard[0])
                    self.assertEqual(self.diary_row(), f"{ORDINARY_EVENING[:10]},no,{row},{diary_figures(lines)}")

    def test_keystroke_that_changes_no_figure_announces_nothing(self):
        self.open(EXAMPLE)
        self.wait_for_lines(EXAMPLE_LINES)
        self.listen_to_announcements()
        # A blank after the bedtime, another after the meals: the same figures.
        self.type_at_end("dormire", " ")
        self.type_at_end("pasti", " ")
        self.assertEqual(self.field_values()[1:], ["23:00 ", "1:15 "])
        # Past the pause a screen reader waits for, and the field left.
        time.sleep(1.5)
        self.engine.press("Tab")
        time.sleep(0.5)
        self.assertEqual(self.result_lines(), EXAMPLE_LINES)
        self.assertEqual(self.heard(), [])
        # New figures are heard, once: 45 could still become 450, so after
        # a longer pause, or once left.
        self.replace_keys("pasti", "45")
        time.sleep(1.5)
        self.assertEqual(self.heard(), [])
        self.wait_until(lambda: self.heard(), "waiting for the new figures to be heard", seconds=5)
        self.engine.press("Tab")
        time.sleep(0.5)
        heard = self.heard()
        self.assertEqual(len(heard), 1, heard)
        self.assertIn("Tempo libero: 3 ore e 45 minuti.", heard[0])


class unreadable_field(page_case):
    def test_refused_text_gets_its_message_and_no_figures(self):
        self.open(EXAMPLE)
        self.wait_for_lines(EXAMPLE_LINES)
        for element_id, text, message in REFUSED:
            with self.subTest(field=element_id, text=text):
                self.replace_keys(element_id, text)
                self.leave_field()
                self.wait_until(
                    lambda: self.message(element_id) == message,
                    lambda: f"waiting for {message!r}, with {self.message(element_id)!r}",
                )
                self.assertTrue(self.shown(f"{element_id}-errore"))
                self.assertEqual(self.attribute(element_id, "aria-invalid"), "true")
                described_by = self.attribute(element_id, "aria-describedby").split()
                self.assertIn(f"{element_id}-errore", described_by)
                self.assertEqual(self.result_lines(), [])
                self.assertFalse(self.shown("grafico"))
                self.assertEqual(self.text("in-attesa"), CORRECT_IT)
                self.assertTrue(self.shown("in-attesa"))

                self.replace_keys(element_id, EXAMPLE_ANSWERS[FIELDS.index(element_id)])
                self.wait_for_lines(EXAMPLE_LINES)
                self.assertEqual(self.message(element_id), "")
                self.assertIsNone(self.attribute(element_id, "aria-invalid"))
                self.assertFalse(self.shown("in-attesa"))

    def test_text_of_any_length_reaches_the_core(self):
        # WebKit keeps no more than 524288 characters in a field.
        self.open(EXAMPLE)
        self.wait_for_lines(EXAMPLE_LINES)
        for text, message in [
            ("0" * 500000 + "75", ""),
            ("1" * 500000, MEALS_RANGE_MESSAGE),
            ("1:15" + " " * 500000 + "x", MEALS_MESSAGE),
        ]:
            with self.subTest(length=len(text), message=message):
                self.paste("pasti", text)
                self.leave_field()
                self.wait_until(
                    lambda: self.message("pasti") == message,
                    lambda: f"waiting for {message!r}, with {self.message('pasti')!r}",
                )
                self.assertEqual(len(self.field_values()[2]), len(text))
                self.wait_for_lines(EXAMPLE_LINES if not message else [])
        self.paste("pasti", "1:15")
        self.wait_for_lines(EXAMPLE_LINES)

    def test_waiting_text_names_exactly_the_missing_answers(self):
        cases = [
            (["", "", ""], WAITING_FOR_ALL),
            (["", "23:00", ""], waiting_for("l'ora d'inizio", "il tempo dei pasti")),
            (["18:30", "", ""], waiting_for("l'ora per dormire", "il tempo dei pasti")),
            (["18:30", "", "1:15"], waiting_for("l'ora per dormire")),
            (["18:30", "23:00", ""], waiting_for("il tempo dei pasti")),
            (["", "23:00", "75"], waiting_for("l'ora d'inizio")),
            (["", "23", "45 min"], waiting_for("l'ora d'inizio")),
            (["", "", "0"], waiting_for("l'ora d'inizio", "l'ora per dormire")),
        ]
        self.open()
        self.assertEqual(self.text("in-attesa"), WAITING_FOR_ALL)
        for answers, waiting in cases:
            with self.subTest(answers=answers):
                self.paste_all(answers)
                self.wait_until(
                    lambda: self.text("in-attesa") == waiting,
                    lambda: f"waiting for {waiting!r}, with {self.text('in-attesa')!r}",
                )
                self.assertTrue(self.shown("in-attesa"))
                self.assertEqual(self.result_lines(), [])
        self.paste_all(EXAMPLE_ANSWERS)
        self.wait_for_lines(EXAMPLE_LINES)
        self.assertFalse(self.shown("in-attesa"))

    def test_next_day_said_beside_the_bedtime(self):
        cases = {
            "after midnight": (["20:00", "1:00"], True),
            "midnight as 24:00": (["20:00", "24:00"], False),
            "the same evening": (["18:30", "23:00"], False),
            "the same minute": (["20:00", "20:00"], False),
            "a minute earlier": (["20:00", "19:59"], True),
            "no start": (["", "1:00"], False),
            "a start that does not read": (["20x", "1:00"], False),
        }
        self.open()
        for name, (answers, next_day) in cases.items():
            with self.subTest(name):
                self.paste_all(answers + [""])
                self.leave_field()
                self.wait_until(
                    lambda: self.shown("dormire-giorno-dopo") == next_day,
                    f"waiting for the next day {'shown' if next_day else 'hidden'}",
                )
                if next_day:
                    self.assertEqual(self.text("dormire-giorno-dopo").strip(), "il giorno dopo")


# Stand-ins for the browser's ways of sharing, set after the page's load,
# as the page looks for them when Condividi is pressed.
SHARE_SHEET = (
    "window.shared = [];"
    "Object.defineProperty(navigator, 'share', {configurable: true,"
    " value: (data) => { window.shared.push(data); return Promise.resolve(); }});"
)
NO_SHARE_SHEET = "Object.defineProperty(navigator, 'share', {configurable: true, value: undefined});"
CLIPBOARD = (
    "window.copied = [];"
    "Object.defineProperty(navigator, 'clipboard', {configurable: true,"
    " value: {writeText: (text) => { window.copied.push(text); return Promise.resolve(); }}});"
)
NO_CLIPBOARD = "Object.defineProperty(navigator, 'clipboard', {configurable: true, value: undefined});"
SHARED_LINKS = "return window.shared.map((data) => data.url);"


class shared_links(page_case):
    def page_address(self):
        return self.server.address + "index.html"

    def shared_link(self):
        """The link Condividi gives the share sheet."""
        self.run_script(SHARE_SHEET)
        self.engine.click("#condividi")
        links = self.wait_until(lambda: self.run_script(SHARED_LINKS))
        self.assertEqual(len(links), 1, links)
        address, _, query = links[0].partition("?")
        self.assertEqual(address, self.page_address())
        return query

    def test_share_sheet_then_clipboard_then_the_link_shown(self):
        link = f"{self.page_address()}?{EXAMPLE}"
        self.open()
        self.fill(EXAMPLE_ANSWERS)
        self.wait_for_lines(EXAMPLE_LINES)
        with self.subTest("the share sheet"):
            self.run_script(SHARE_SHEET)
            self.engine.click("#condividi")
            self.wait_until(lambda: self.run_script("return window.shared.length;"))
            self.assertEqual(self.run_script(SHARED_LINKS), [link])
            self.assertFalse(self.shown("condividi-link"))
        with self.subTest("the share sheet cancelled: the link shown"):
            self.reopen()
            self.run_script(
                "Object.defineProperty(navigator, 'share', {configurable: true,"
                " value: () => Promise.reject(new DOMException('cancelled', 'AbortError'))});"
            )
            self.engine.click("#condividi")
            self.wait_until(lambda: self.shown("condividi-link"), "waiting for the link")
            self.assertEqual(self.run_script("return document.getElementById('condividi-link').value;"), link)
        with self.subTest("no share sheet: the clipboard"):
            self.reopen()
            self.run_script(NO_SHARE_SHEET + CLIPBOARD)
            self.engine.click("#condividi")
            self.wait_until(lambda: self.text("condividi-messaggio").strip() == "Link copiato")
            self.assertEqual(self.run_script("return window.copied;"), [link])
            self.assertFalse(self.shown("condividi-link"))
        with self.subTest("neither: the link shown"):
            self.reopen()
            self.run_script(NO_SHARE_SHEET + NO_CLIPBOARD)
            self.engine.click("#condividi")
            self.wait_until(lambda: self.shown("condividi-link"), "waiting for the link")
            shown = self.run_script("return document.getElementById('condividi-link').value;")
            self.assertEqual(shown, link)
            self.assertIsNotNone(self.attribute("condividi-link", "readonly"))
            self.assertNotEqual(self.text("condividi-messaggio").strip(), "Link copiato")

    def test_link_writes_hours_and_two_digits_of_minutes(self):
        cases = [
            (["18", "23", "10"], {"inizio": "18:00", "dormire": "23:00", "pasti": "0:10"}),
            (["8:9", "0:05", "90"], {"inizio": "8:09", "dormire": "0:05", "pasti": "1:30"}),
            (["1810", "24:00", "0"], {"inizio": "18:10", "dormire": "24:00", "pasti": "0:00"}),
            (["18.59", "2359", "1 h 59 min"], {"inizio": "18:59", "dormire": "23:59", "pasti": "1:59"}),
            # What does not read, or is not there, is left out.
            (["19:x", "23", ""], {"dormire": "23:00"}),
        ]
        self.open()
        for answers, expected in cases:
            with self.subTest(answers=answers):
                self.paste_all(answers)
                self.leave_field()
                self.assertEqual(link_answers(self.shared_link()), dict(expected, festivo="2"))
        with self.subTest("on a holiday"):
            self.paste_all(EXAMPLE_ANSWERS)
            self.engine.click('input[name="festivo"][value="1"]')
            self.assertEqual(self.shared_link(), EXAMPLE.replace("festivo=2", "festivo=1"))

    def test_address_is_not_rewritten_while_typing(self):
        self.open()
        before = self.run_script("return [location.href, history.length];")
        self.fill(EXAMPLE_ANSWERS)
        self.engine.click('input[name="festivo"][value="1"]')
        self.wait_for_lines(EXAMPLE_LINES)
        self.wait_for_kept(EXAMPLE_ANSWERS)
        self.assertEqual(self.run_script("return [location.href, history.length];"), before)

    def test_link_fills_the_fields_once_then_the_address_is_clean(self):
        self.open("inizio=18:30&dormire=23:00&pasti=1:15&festivo=1")
        self.wait_for_lines(EXAMPLE_LINES)
        self.assertEqual(self.field_values(), EXAMPLE_ANSWERS)
        self.assertEqual(self.holiday(), "1")
        self.assertEqual(self.text("inizio-domanda"), DAY_BEGAN)
        self.assertEqual(self.run_script("return location.href;"), self.page_address())
        # Kept as today's answers: changed, they come back changed, not as the link had them.
        self.assertFalse(self.shown("da-link"))
        self.wait_until(
            lambda: self.diary_row() == "2026-12-17,sì,18:30,23:00,75,195,130,66",
            lambda: f"waiting for the link's day in the diary, with {self.diary_row()!r}",
        )
        self.replace_keys("pasti", "45")
        self.wait_for_lines(lines_of("3h 45m", "2h 30m", "1h 16m"))
        self.leave_field()
        self.wait_for_kept(["18:30", "23:00", "45"])
        self.reopen()
        self.assertEqual(self.field_values(), ["18:30", "23:00", "45"])
        self.assertEqual(self.holiday(), "1")
        self.wait_for_lines(lines_of("3h 45m", "2h 30m", "1h 16m"))
        # As a bookmark or the home screen's icon opens it: the folder.
        self.engine.goto(self.server.address)
        self.wait_for_core()
        self.assertEqual(self.field_values(), ["18:30", "23:00", "45"])

    def test_link_on_an_answered_day_leaves_the_persons_own_until_kept(self):
        own_row = "2026-12-17,no,18:30,23:00,75,195,130,66"
        linked = lines_of("14h 0m", "9h 20m", "4h 40m")
        self.open()
        self.paste_all(EXAMPLE_ANSWERS)
        self.leave_field()
        self.wait_until(lambda: self.diary_row() == own_row, "waiting for the day in the diary")
        self.wait_for_kept(EXAMPLE_ANSWERS)
        own = self.kept()
        for choice in ["none", "back", "keep"]:
            with self.subTest(choice):
                self.open("inizio=9:00&dormire=1:00&pasti=2:00&festivo=1")
                self.wait_for_lines(linked)
                self.assertEqual(self.field_values(), ["9:00", "1:00", "2:00"])
                self.assertEqual(self.holiday(), "1")
                self.assertTrue(self.shown("da-link"))
                self.assertIn("link", self.text("da-link-testo"))
                self.assertEqual(self.run_script("return location.href;"), self.page_address())
                # Typed over, the link's answers still keep nothing.
                self.replace_keys("pasti", "1:00")
                self.leave_field()
                self.wait_for_lines(lines_of("15h 0m", "10h 0m", "5h 0m"))
                time.sleep(0.5)
                self.assertEqual(self.kept(), own)
                self.assertEqual(self.diary_row(), own_row)
                if choice == "none":
                    self.reopen()
                    self.assertFalse(self.shown("da-link"))
                    self.assertEqual(self.field_values(), EXAMPLE_ANSWERS)
                    self.wait_for_lines(EXAMPLE_LINES)
                elif choice == "back":
                    self.engine.click("#da-link-torna")
                    self.wait_for_lines(EXAMPLE_LINES)
                    self.assertFalse(self.shown("da-link"))
                    self.assertEqual(self.field_values(), EXAMPLE_ANSWERS)
                    self.assertEqual(self.holiday(), "2")
                    self.assertEqual(self.kept(), own)
                    self.assertEqual(self.diary_row(), own_row)
                else:
                    self.engine.click("#da-link-tieni")
                    self.wait_for_kept(["9:00", "1:00", "1:00"])
                    self.assertFalse(self.shown("da-link"))
                    self.wait_until(
                        lambda: self.diary_row() == "2026-12-17,sì,09:00,01:00,60,900,600,300",
                        lambda: f"waiting for the kept link in the diary, with {self.diary_row()!r}",
                    )
                    self.reopen()
                    self.assertEqual(self.field_values(), ["9:00", "1:00", "1:00"])
                    self.assertEqual(self.holiday(), "1")

    def test_going_back_from_a_link_brings_the_persons_own_holiday_answer(self):
        # Sì on an ordinary Thursday is the person's own choice, not the calendar's.
        self.open()
        self.paste_all(EXAMPLE_ANSWERS)
        self.engine.click('input[name="festivo"][value="1"]')
        self.leave_field()
        self.wait_until(lambda: (self.kept() or {}).get("festivo") == "1", "waiting for the holiday to be kept")
        self.open("inizio=9:00&dormire=1:00&pasti=2:00&festivo=2")
        self.wait_for_lines(lines_of("14h 0m", "9h 20m", "4h 40m"))
        self.assertEqual(self.holiday(), "2")
        self.engine.click("#da-link-torna")
        self.wait_for_lines(EXAMPLE_LINES)
        self.assertEqual(self.holiday(), "1")
        self.assertEqual(self.field_values(), EXAMPLE_ANSWERS)

    def test_links_of_earlier_versions_still_open(self):
        cases = {
            "the times written whole": (EXAMPLE, EXAMPLE_LINES, "2"),
            "one digit of minutes": (
                "inizio=18:30&dormire=23:0&pasti=1:15&festivo=2",
                EXAMPLE_LINES,
                "2",
            ),
            "meals of 1, one hour": (
                "inizio=18:30&dormire=23:00&pasti=1&festivo=2",
                lines_of("3h 30m", "2h 20m", "1h 10m"),
                "2",
            ),
            "meals of 24, a day": (
                "inizio=18:30&dormire=23:00&pasti=24&festivo=2",
                [
                    "Non resta tempo libero: i pasti superano di 19 ore e 30 minuti"
                    " il tempo fino a quando vai a dormire."
                ],
                "2",
            ),
            "hours alone and a dot": (
                "inizio=18.30&dormire=23&pasti=1:15&festivo=1",
                EXAMPLE_LINES,
                "1",
            ),
            "a holiday after midnight": (
                "inizio=7&dormire=1:00&pasti=0:45&festivo=1",
                lines_of("17h 15m", "11h 30m", "5h 46m"),
                "1",
            ),
        }
        for name, (query, lines, holiday) in cases.items():
            with self.subTest(name):
                self.forget()
                self.open(query)
                self.wait_for_lines(lines)
                self.assertEqual(self.holiday(), holiday)
                self.assertEqual(self.text("inizio-domanda"), start_question(holiday))
                self.assertEqual(self.run_script("return location.search;"), "")
                for element_id in FIELDS:
                    self.assertEqual(self.message(element_id), "", element_id)
        with self.subTest("meals of 1 read as one hour"):
            self.forget()
            self.open("inizio=18:30&dormire=23:00&pasti=1&festivo=2")
            self.wait_for_lines(lines_of("3h 30m", "2h 20m", "1h 10m"))
            self.assertIn(self.reading("pasti"), ["", "1 h"])
            self.paste("pasti", self.field_values()[2])
            self.wait_for_lines(lines_of("3h 30m", "2h 20m", "1h 10m"))

    def test_link_missing_a_time_or_a_holiday(self):
        # Each time read on its own: the link's query, the fields it fills, the time it lacks.
        cases = [
            ("dormire=23&pasti=1:15", [False, True, True], "l'ora d'inizio"),
            ("inizio=18.30&pasti=1:15", [True, False, True], "l'ora per dormire"),
            ("inizio=18:30&dormire=23", [True, True, False], "il tempo dei pasti"),
        ]
        for query, filled, missing in cases:
            with self.subTest(query):
                self.forget()
                self.open(query)
                self.assertEqual([value != "" for value in self.field_values()], filled)
                self.assertEqual(self.result_lines(), [])
                self.assertEqual(self.text("in-attesa"), waiting_for(missing))
        for value in ["3", "0", "", "uno", "1 ", "12"]:
            with self.subTest(festivo=value):
                self.forget()
                self.open("inizio=18:30&dormire=23&pasti=1:15&festivo=" + urllib.parse.quote(value))
                self.wait_for_lines(EXAMPLE_LINES)
                # An ordinary Thursday: the calendar's answer.
                self.assertEqual(self.holiday(), "2")
                self.assertEqual(self.text("inizio-domanda"), COMING_HOME)

    def test_link_time_that_does_not_read_is_shown_with_its_message(self):
        for query, element_id, message in [
            ("inizio=18:xx&dormire=23&pasti=1:15", "inizio", CLOCK_MESSAGE),
            ("inizio=18%0030&dormire=23&pasti=1:15", "inizio", CLOCK_MESSAGE),
            # A number alone is hours for the meals too: 25 of them are past a day.
            ("inizio=18:30&dormire=23&pasti=25", "pasti", MEALS_RANGE_MESSAGE),
        ]:
            with self.subTest(query):
                self.forget()
                self.open(query)
                self.wait_until(lambda: self.message(element_id) == message, "for the message")
                self.assertEqual(self.result_lines(), [])


class evening_routine(page_case):
    def test_answers_kept_on_this_device_come_back(self):
        self.open()
        self.fill(["18,30", "23", "75"])
        self.engine.click('input[name="festivo"][value="1"]')
        self.wait_for_kept(["18,30", "23", "75"])
        kept = self.kept()
        self.assertEqual((kept["versione"], kept["giorno"], kept["festivo"]), (2, 20261217, "1"))
        self.reopen()
        self.assertEqual(self.field_values(), ["18,30", "23", "75"])
        self.assertEqual(self.holiday(), "1")
        self.assertEqual(self.text("inizio-domanda"), DAY_BEGAN)
        self.wait_for_lines(EXAMPLE_LINES)

    def test_now_at_a_fixed_clock_and_corrected_by_typing(self):
        self.open(clock="2026-12-17T21:05")
        self.paste_all([None, "23:00", "0"])
        self.engine.click("#adesso")
        self.wait_until(
            lambda: self.field_values()[0] == "21:05",
            lambda: f"Adesso wrote {self.field_values()[0]!r}",
        )
        self.wait_for_lines(lines_of("1h 55m", "1h 16m", "0h 38m"))
        self.assertEqual(self.message("inizio"), "")
        # Corrected as a person does: two keys back, two new ones; then typed over.
        self.watch_typing()
        self.run_script(
            "const field = document.getElementById('inizio'); field.focus();"
            "field.setSelectionRange(field.value.length, field.value.length);"
        )
        self.engine.press("Backspace")
        self.engine.press("Backspace")
        self.type_keys("inizio", "30")
        self.wait_until(lambda: self.field_values()[0] == "21:30")
        self.replace_keys("inizio", "18:50")
        self.wait_for_lines(lines_of("4h 10m", "2h 46m", "1h 24m"))
        self.leave_field()
        messages = [state["messages"] for state in self.seen_while_typing() if state["messages"]]
        self.assertEqual(messages, [])
        self.assertEqual(self.message("inizio"), "")

    def test_start_again_empties_the_page_and_forgets_todays_evening_alone(self):
        yesterday = "2026-12-16,no,18:30,23:00,75,195,130,66"
        self.on_this_origin()
        self.run_script(
            "localStorage.setItem(arguments[0], arguments[1]);",
            DIARY_KEY,
            f"{DIARY_VERSION_LINE}\n{DIARY_HEADER}\n{yesterday}\n",
        )
        self.open()
        self.fill(EXAMPLE_ANSWERS)
        self.engine.click('input[name="festivo"][value="1"]')
        self.wait_for_kept(EXAMPLE_ANSWERS)
        self.wait_until(lambda: self.diary_row(), "waiting for the day in the diary")
        self.listen_to_announcements()
        self.engine.click("#ricomincia")
        self.wait_until(lambda: self.field_values() == [""] * 3, "waiting for empty fields")
        self.wait_until(
            lambda: "Risposte cancellate: la sera di oggi è tolta dal diario." in self.heard(),
            lambda: f"heard {self.heard()}",
        )
        self.assertEqual(self.holiday(), "2")
        self.assertEqual(self.result_lines(), [])
        self.assertEqual(self.text("in-attesa"), WAITING_FOR_ALL)
        self.assertTrue(self.shown("in-attesa"))
        self.assertEqual([(self.kept() or {}).get(name, "") for name in FIELDS], [""] * 3)
        self.assertIsNone(self.diary_row())
        self.assertEqual(self.diary_row("2026-12-16"), yesterday)
        self.reopen()
        self.assertEqual(self.field_values(), [""] * 3)
        self.assertEqual(self.holiday(), "2")
        self.assertIsNone(self.diary_row())
        # With nothing of today's in the diary, nothing is said of it.
        self.listen_to_announcements()
        self.engine.click("#ricomincia")
        self.wait_until(lambda: self.heard() == ["Risposte cancellate"], lambda: f"heard {self.heard()}")

    def test_imported_row_of_today_is_todays_answers(self):
        folder = tempfile.mkdtemp(prefix="tempo_libero_import.")
        self.addCleanup(shutil.rmtree, folder, True)
        path = os.path.join(folder, "diario.csv")
        with open(path, "w", encoding="utf-8") as file:
            file.write(f"{DIARY_HEADER}\n2026-12-17,sì,09:00,23:00,60,780,520,260\n")
        today = lines_of("13h 0m", "8h 40m", "4h 20m")
        self.open()
        self.paste_all(EXAMPLE_ANSWERS)
        self.leave_field()
        self.wait_until(lambda: self.diary_row(), "waiting for the day in the diary")
        self.engine.choose_file("#diario-importa", path)
        self.wait_for_lines(today)
        self.assertEqual(self.field_values(), ["9:00", "23:00", "1:00"])
        self.assertEqual(self.holiday(), "1")
        self.assertEqual(self.diary_row(), "2026-12-17,sì,09:00,23:00,60,780,520,260")
        self.reopen()
        self.wait_for_lines(today)
        self.assertEqual(self.field_values(), ["9:00", "23:00", "1:00"])
        self.assertEqual(self.diary_row(), "2026-12-17,sì,09:00,23:00,60,780,520,260")

    def test_week_shows_each_days_free_time_or_that_the_diary_is_off(self):
        self.open()
        self.paste_all(EXAMPLE_ANSWERS)
        self.leave_field()
        self.wait_until(
            lambda: self.run_script(
                "return Array.from(document.querySelectorAll('#settimana-barre .barra-valore'),"
                " (value) => value.textContent);"
            )[-1]
            == "3h 15m",
            "waiting for today's value on its bar",
        )
        self.assertTrue(self.shown("settimana-legenda"))
        self.assertEqual(
            self.run_script(
                "return Array.from(document.querySelectorAll('#settimana-legenda .legenda'),"
                " (part) => [part.classList.contains('studio'), part.classList.contains('creativita')]);"
            ),
            [[True, False], [False, True]],
        )
        self.assertFalse(self.shown("settimana-spenta"))
        self.assertTrue(self.shown("diario-esporta"))
        self.run_script("window.confirm = () => true;")
        self.engine.click("#diario-tieni")
        self.wait_until(lambda: self.shown("settimana-spenta"), "waiting for the note of the diary off")
        self.assertIn("Tieni il diario su questo dispositivo", self.text("settimana-spenta"))
        for hidden in ["settimana-barre", "settimana-legenda", "settimana-totale", "diario-esporta"]:
            self.assertFalse(self.shown(hidden), hidden)
        self.assertEqual(self.run_script("return document.querySelectorAll('#settimana-righe tr').length;"), 7)
        self.assertFalse(self.run_script("return !!document.getElementById('settimana-righe').offsetParent;"))
        self.reopen()
        self.assertTrue(self.shown("settimana-spenta"))
        self.assertFalse(self.shown("settimana-barre"))
        self.engine.click("#diario-tieni")
        self.wait_until(lambda: self.shown("settimana-barre"), "waiting for the week")
        self.assertFalse(self.shown("settimana-spenta"))

    def test_version_in_the_footer(self):
        self.open()
        self.assertTrue(VERSION, "TEMPO_LIBERO_VERSION is not set")
        self.assertEqual(self.text("versione").strip(), f"versione {VERSION}")
        self.assertTrue(
            self.run_script("return !!document.getElementById('versione').closest('footer');")
        )


class new_day(page_case):
    def test_next_day_opens_with_no_start_and_the_rest_kept(self):
        self.open()
        self.fill(EXAMPLE_ANSWERS)
        self.wait_for_lines(EXAMPLE_LINES)
        self.wait_for_kept(EXAMPLE_ANSWERS)
        # The answers of the day before.
        self.run_script(
            "const kept = JSON.parse(localStorage.getItem(arguments[0])); kept.giorno = 20261216;"
            "localStorage.setItem(arguments[0], JSON.stringify(kept));",
            KEPT_KEY,
        )
        self.reopen()
        self.assertEqual(self.field_values(), ["", "23:00", "1:15"])
        self.assertEqual(self.result_lines(), [])
        self.assertEqual(self.text("in-attesa"), waiting_for("l'ora d'inizio"))
        self.assertTrue(self.shown("adesso"))

    def test_a_day_runs_from_four_to_four(self):
        # Typed on Easter Monday evening, a holiday by the calendar.
        self.open(clock="2027-03-29T21:00")
        self.assertEqual(self.holiday(), "1")
        self.fill(EXAMPLE_ANSWERS)
        self.wait_for_kept(EXAMPLE_ANSWERS)
        # Half past midnight still belongs to that evening.
        self.reopen(clock="2027-03-30T00:30")
        self.assertEqual(self.field_values(), EXAMPLE_ANSWERS)
        self.assertEqual(self.holiday(), "1")
        self.wait_for_lines(EXAMPLE_LINES)
        self.reopen(clock="2027-03-30T03:59")
        self.assertEqual(self.field_values(), EXAMPLE_ANSWERS)
        # At four the new day, an ordinary Tuesday, starts.
        self.reopen(clock="2027-03-30T04:00")
        self.assertEqual(self.field_values(), ["", "23:00", "1:15"])
        self.assertEqual(self.holiday(), "2")
        self.assertEqual(self.text("inizio-domanda"), COMING_HOME)

    def test_holiday_answer_follows_the_calendar(self):
        cases = {
            "a Sunday": ("2026-12-20T20:00", "1"),
            "Sunday night, before four": ("2026-12-21T03:30", "1"),
            "Monday after four": ("2026-12-21T04:00", "2"),
            "2 June, a Wednesday": ("2027-06-02T20:00", "1"),
            "Easter Monday 2027": ("2027-03-29T20:00", "1"),
            "the day after Easter Monday": ("2027-03-30T20:00", "2"),
            "an ordinary Thursday": ("2026-12-17T20:00", "2"),
            "Christmas": ("2026-12-25T12:00", "1"),
            "26 December, a Saturday": ("2026-12-26T12:00", "1"),
            "a Saturday": ("2027-01-09T12:00", "2"),
        }
        self.open()
        for name, (clock, holiday) in cases.items():
            with self.subTest(name):
                self.reopen(clock=clock)
                self.assertEqual(self.holiday(), holiday)
                self.assertEqual(self.text("inizio-domanda"), start_question(holiday))

    def test_own_choice_for_today_wins_over_the_calendar(self):
        for clock, calendar, chosen, next_day, next_calendar in [
            ("2026-12-17T20:00", "2", "1", "2026-12-18T20:00", "2"),
            ("2026-12-25T20:00", "1", "2", "2026-12-26T20:00", "1"),
        ]:
            with self.subTest(clock):
                self.forget()
                self.open(clock=clock)
                self.assertEqual(self.holiday(), calendar)
                self.engine.click(f'input[name="festivo"][value="{chosen}"]')
                self.wait_until(
                    lambda: (self.kept() or {}).get("festivo") == chosen,
                    "waiting for the choice to be kept",
                )
                self.reopen()
                self.assertEqual(self.holiday(), chosen)
                self.reopen(clock=next_day)
                self.assertEqual(self.holiday(), next_calendar)


class holiday_wording(page_case):
    def test_choice_alone_changes_the_days_row_in_the_diary(self):
        self.open(EXAMPLE)
        self.wait_until(
            lambda: self.diary_row() == "2026-12-17,no,18:30,23:00,75,195,130,66",
            lambda: f"waiting for the day in the diary, with {self.diary_row()!r}",
        )
        self.engine.click('input[name="festivo"][value="1"]')
        self.wait_until(
            lambda: self.diary_row() == "2026-12-17,sì,18:30,23:00,75,195,130,66",
            lambda: f"waiting for the holiday in the diary, with {self.diary_row()!r}",
        )

    def test_choice_changes_only_the_start_question(self):
        self.open(EXAMPLE)
        self.wait_for_lines(EXAMPLE_LINES)
        self.assertEqual(self.text("inizio-domanda"), COMING_HOME)
        self.assertEqual(self.holiday(), "2")
        self.engine.click('input[name="festivo"][value="1"]')
        self.wait_until(lambda: self.text("inizio-domanda") == DAY_BEGAN)
        self.assertEqual(self.result_lines(), EXAMPLE_LINES)
        # From the keyboard: the arrow keys move the choice back.
        self.engine.press("ArrowDown")
        self.wait_until(lambda: self.text("inizio-domanda") == COMING_HOME)
        self.assertEqual(self.holiday(), "2")
        self.assertEqual(self.result_lines(), EXAMPLE_LINES)


class slow_compiler(page_case):
    """A browser that compiles no more than 4 KB on the page's thread, as
    older Chromium: the script given before the page's own stays for the
    browser's whole session, hence a class of its own."""

    def test_figures_come_where_the_core_cannot_be_compiled_at_once(self):
        with self.in_this_engine():
            self.engine.init_script(
                "const compile = WebAssembly.Module;"
                "WebAssembly.Module = function (bytes) {"
                " if (bytes.byteLength > 4096) {"
                "  throw new RangeError('WebAssembly.Compile is disallowed on the main thread,"
                " if the buffer size is larger than 4KB'); }"
                " return new compile(bytes); };"
            )
        self.open(EXAMPLE)
        self.wait_for_lines(EXAMPLE_LINES)
        self.replace_keys("pasti", "45")
        self.wait_for_lines(lines_of("3h 45m", "2h 30m", "1h 16m"))


# A browser's compiler on the page's thread that takes modules of at most
# 4 KB, as the loader's own small one, and refuses larger ones so.
SMALL_MODULES_ONLY = (
    "const compile = WebAssembly.Module;"
    "WebAssembly.Module = function (bytes) {{"
    " if (bytes.byteLength > 4096) {{ throw {}; }}"
    " return new compile(bytes); }};"
)


class cannot_run_case(page_case):
    def assert_cannot_run(self, query=EXAMPLE):
        self.set_clock(ORDINARY_EVENING)
        self.engine.goto(f"{self.server.address}index.html?{query}")
        opened = time.monotonic()
        self.wait_until(
            lambda: self.text("in-attesa") == CANNOT_RUN,
            lambda: f"waiting for the page to say it cannot run, with {self.text('in-attesa')!r}",
        )
        self.assertLess(time.monotonic() - opened, 2)
        self.assertTrue(self.shown("in-attesa"))
        self.assertEqual(self.result_lines(), [])


class no_core(cannot_run_case):
    """A browser that cannot run the core at all, as one whose policy knows
    no 'wasm-unsafe-eval': a class of its own, as slow_compiler."""

    def test_page_says_it_cannot_run_instead_of_waiting(self):
        with self.in_this_engine():
            self.engine.init_script(SMALL_MODULES_ONLY.format("new TypeError('no WebAssembly')")
                + "WebAssembly.instantiate = () => Promise.reject(new TypeError('no WebAssembly'));"
            )
        self.assert_cannot_run()


class failed_compile(cannot_run_case):
    """A browser that refuses to compile on the page's thread, then fails
    the compile it does later: a class of its own, as slow_compiler."""

    def test_page_says_it_cannot_run_when_the_later_compile_fails(self):
        with self.in_this_engine():
            self.engine.init_script(
                SMALL_MODULES_ONLY.format(
                    "new RangeError('WebAssembly.Compile is disallowed on the main thread')"
                )
                + "WebAssembly.instantiate = () => Promise.reject(new WebAssembly.CompileError('no room'));"
            )
        self.assert_cannot_run()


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
        self.wait_until(lambda: self.field_values() == [""] * 3, "waiting for empty fields")
        self.fill(EXAMPLE_ANSWERS)
        self.wait_for_lines(EXAMPLE_LINES)
        self.open(EXAMPLE)
        self.wait_for_lines(EXAMPLE_LINES)
        self.reopen()
        self.assertEqual(self.field_values(), [""] * 3)
        self.assertEqual(self.engine.errors(), [])


class opened_from_disk(page_case):
    def test_page_from_disk_computes_without_a_worker(self):
        self.engine.goto(f"file://{os.path.abspath(SITE)}/index.html?{EXAMPLE}")
        self.wait_for_lines(EXAMPLE_LINES)
        self.replace_keys("pasti", "45")
        self.wait_for_lines(lines_of("3h 45m", "2h 30m", "1h 16m"))
        self.replace_keys("pasti", "1:15x")
        self.wait_for_lines([])
        self.assertFalse(
            self.run_script(
                "return 'serviceWorker' in navigator && !!navigator.serviceWorker.controller;"
            )
        )
        with self.subTest("a link of a page from disk opens it only here"):
            self.run_script(SHARE_SHEET + CLIPBOARD)
            self.engine.click("#condividi")
            self.wait_until(lambda: self.shown("condividi-link"), "waiting for the link")
            self.assertIn("solo su questo dispositivo", self.text("condividi-messaggio"))
            self.assertTrue(
                self.run_script("return document.getElementById('condividi-link').value;").startswith(
                    "file:///"
                )
            )
            self.assertEqual(self.run_script("return [window.shared, window.copied];"), [[], []])
        with self.subTest("no error in the console"), self.in_this_engine():
            self.assertEqual(self.engine.errors(), [])


class offline(page_case):
    def assert_opens_offline(self, address):
        self.server.stop()
        self.engine.goto(address + "index.html?inizio=20&dormire=1&pasti=0")
        self.wait_for_core()
        self.wait_for_lines(lines_of("5h 0m", "3h 20m", "1h 40m"))
        self.replace_keys("pasti", "30")
        self.wait_for_lines(lines_of("4h 30m", "3h 0m", "1h 30m"))
        # Over answers given today, the link's are kept by choice.
        if self.shown("da-link"):
            self.engine.click("#da-link-tieni")
        self.leave_field()
        self.wait_for_kept(["20:00", "1:00", "30"])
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

    def test_two_sites_in_two_folders_keep_their_own_caches(self):
        self.server.close()
        self.server = site_server(prefix="/a/")
        self.addCleanup(self.server.close)
        self.server.serve(SITE, prefix="/b/")
        first = self.server.address
        second = self.server.origin + "/b/"
        self.open(EXAMPLE)
        self.wait_for_worker()
        self.engine.goto(second + "index.html?" + EXAMPLE)
        self.wait_for_core()
        self.wait_for_worker()
        self.wait_until(
            lambda: len(self.cache_names()) == 2,
            lambda: f"waiting for two caches, with {self.cache_names()}",
        )
        # Each folder's worker left the other's cache alone.
        self.assert_opens_offline(first)
        self.assertEqual(len(self.cache_names()), 2)

    def test_worker_keeps_exactly_the_sites_files(self):
        self.open()
        self.wait_for_worker()
        kept = self.run_script(
            "const names = await caches.keys();"
            "const cache = await caches.open(names[0]);"
            "return [names.length, (await cache.keys()).map((request) => request.url)];"
        )
        self.assertEqual(kept[0], 1)
        # The folder's own address, and every file the build wrote but the worker's own script.
        files = {self.server.address} | {
            self.server.address + name for name in os.listdir(SITE) if name != "sw.js"
        }
        self.assertEqual(sorted(kept[1]), sorted(files))

    def test_new_version_reaches_a_returning_visitor(self):
        # A returning visitor opens the page's own address, which a link
        # leaves behind it (a bookmark, the home screen): a link opened
        # again may come from WebKit's memory without its worker.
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
        self.open()
        self.wait_for_new_worker(first_caches[0])
        self.open()
        self.assertEqual(self.text("versione").strip(), f"versione {new_version}")
        self.assertEqual(len(self.cache_names()), 1)

        self.server.stop()
        self.open()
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
                f"{source}/site/service_worker.cmake",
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
        self.fill(["7:45", "22:15", "2:50"])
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
        self.replace_keys("pasti", "1:15x")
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
