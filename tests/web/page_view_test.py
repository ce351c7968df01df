"""The page as it is seen and heard, in each of the three engines: the
figures in view beside the field in hand at a phone's sizes, touch targets,
the bar's contrast, what a screen reader hears, axe-core, what a browser
too old for the page says, and the colours and icons of the home screen.

Written over the infrastructure of page_test.py and engines.py; run by
CTest, one case class in one engine at a time:
    python3 page_view_test.py ENGINE CLASS
in the environment page_test.py describes.
"""

import json
import os
import struct
import sys
import time
import unittest
import urllib.parse

import engines
import page_test
from page_test import page_case

EXAMPLE = "inizio=18:30&dormire=23:00&pasti=1:15&festivo=2"
EXAMPLE_FIGURES = ["3h 15m", "2h 10m", "1h 6m"]
EXAMPLE_SPOKEN = ["3 ore e 15 minuti", "2 ore e 10 minuti", "1 ora e 6 minuti"]
LABELS = ["Tempo libero", "Tempo passioni/studio", "Tempo creatività"]
FIELDS = ["inizio", "dormire", "pasti"]
CANNOT_RUN = "Questo browser non riesce a far funzionare la pagina: prova con uno più recente."


def spoken_sentence(spoken):
    """What #annuncio says for a set of figures."""
    return " ".join(f"{label}: {figure}." for label, figure in zip(LABELS, spoken))


# Each line of the results as the eye sees it (without its spoken form)
# and as a screen reader reads it (without what is hidden from it).
READ_LINES = (
    "const text_of = (node, leave_out) => node.nodeType === Node.TEXT_NODE ? node.textContent"
    " : node.nodeType !== Node.ELEMENT_NODE || leave_out(node) ? ''"
    " : Array.from(node.childNodes, (child) => text_of(child, leave_out)).join('');"
    "const seen = (row) => text_of(row, (node) => node.classList.contains('nascosto'));"
    "const heard = (row) => text_of(row, (node) => node.getAttribute('aria-hidden') === 'true');"
)


class phone_case(page_case):
    """The page in an iframe of exactly a phone's size, on the same origin
    (telefono.html of page_test.py's server), so that its viewport is the
    phone's in every engine, MiniBrowser's window included."""

    def open_phone(self, width, height, query=""):
        self.set_clock(page_test.ORDINARY_EVENING)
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
            "const doc = frame.document;"
            "const settle = (milliseconds) => new Promise((done) => frame.setTimeout(() =>"
            " frame.requestAnimationFrame(() => frame.requestAnimationFrame(() => done())),"
            " milliseconds));" + body,
            *arguments,
        )

    def phone_screenshot(self, name):
        path = self.screenshot(name)
        print(path, file=sys.stderr)
        return path


# The phone's sizes: a phone with its keyboard up, a small phone, a phone
# on its side with the keyboard up, a phone and a small phone set to 200%
# text (a root font of 32 px), and 200% zoom, whose 640x360 CSS pixels
# stand for a 1280x720 window at 200% (no engine here zooms a page from
# its driver).
SIZES = {
    "keyboard up": (360, 360, None),
    "small phone": (320, 480, None),
    "on its side, keyboard up": (640, 200, None),
    "200% text": (360, 640, "32px"),
    "200% text, small phone": (320, 480, "32px"),
    "200% zoom": (640, 360, None),
}

# Where each part is, inside the phone: the focused field and its
# question, each figure (in view, on one line) and the page's width. Of a
# field, its line of text is what a browser brings into view (WebKit
# leaves the padding above it out).
MEASURE = (
    "const width = doc.documentElement.clientWidth, height = frame.innerHeight;"
    "const inside = (box) => box.height > 0 && box.top >= -0.5 && box.bottom <= height + 0.5"
    " && box.left >= -0.5 && box.right <= width + 0.5;"
    "const text_line = (field) => { const box = field.getBoundingClientRect();"
    " const line = parseFloat(frame.getComputedStyle(field).lineHeight) || box.height;"
    " const margin = Math.max(0, (box.height - line) / 2);"
    " return {top: box.top + margin, bottom: box.bottom - margin, height: box.height - 2 * margin,"
    "  left: box.left, right: box.right}; };"
    "const lines = (element) => { const tops = new Set();"
    " for (const box of element.getClientRects()) {"
    "  if (box.width > 0) { tops.add(Math.round(box.top)); } }"
    " return tops.size; };"
    "const where = (field) => {"
    " const figures = Array.from(doc.querySelectorAll('#risultati .cifra'));"
    " const question = doc.getElementById(field.id + '-domanda');"
    " return {focused: doc.activeElement === field, field: inside(text_line(field)),"
    "  question: question !== null && inside(question.getBoundingClientRect()),"
    "  figures: figures.map((figure) => [figure.textContent, inside(figure.getBoundingClientRect()),"
    "   lines(figure)]),"
    "  sideways: doc.documentElement.scrollWidth > width, scroll: frame.scrollY}; };"
)


# Phones from the narrowest to the widest, at the text's usual size and at
# 200%: each is tall enough that typing moves nothing by scrolling.
CALM_SIZES = [(width, 844, None) for width in (300, 320, 360, 375, 390, 414, 430, 456)] + [
    (360, 640, "32px"),
    (320, 480, "32px"),
]

# Each part that could move while a bedtime is typed, as [left, top,
# width, height], with the next-day note, the lines of each figure shown,
# and how far below the reading's top the focus ring reaches; a bedtime
# typed as a phone's keyboard gives it, a key at a time.
PLACES = (
    "const place = (id) => { const box = doc.getElementById(id).getBoundingClientRect();"
    " return [box.left, box.top, box.width, box.height].map(Math.round); };"
    "const ring_over_reading = () => { const style = frame.getComputedStyle(field);"
    " const reading = doc.getElementById('dormire-lettura').getBoundingClientRect();"
    " const ring = field.getBoundingClientRect().bottom"
    "  + Math.max(0, parseFloat(style.outlineWidth) + parseFloat(style.outlineOffset));"
    " return style.outlineStyle === 'none' ? 'no ring'"
    "  : reading.height > 0 ? Math.max(0, Math.round(ring - reading.top)) : 0; };"
    "const state = () => ({places: Object.fromEntries(arguments[0].map((id) => [id, place(id)])),"
    " ring_over_reading: ring_over_reading(),"
    " next_day: doc.getElementById('dormire-giorno-dopo').getClientRects().length > 0,"
    " figures: Array.from(doc.querySelectorAll('#risultati .cifra'), (figure) =>"
    "  new Set(Array.from(figure.getClientRects(), (line) => Math.round(line.top))).size)});"
    "const field = doc.getElementById('dormire'); field.focus(); await settle(250);"
    "const states = [state()];"
    "for (const text of arguments[1]) {"
    " field.value = text; field.dispatchEvent(new Event('input', {bubbles: true}));"
    " await settle(100); states.push(state()); }"
    "return states;"
)
MOVABLE = FIELDS + [f"{field}-domanda" for field in FIELDS] + ["adesso", "resoconto"]


class sizes(phone_case):
    def open_at(self, width, height, font_size, query):
        self.open_phone(width, height, query)
        if font_size:
            self.in_phone("doc.documentElement.style.fontSize = arguments[0];", font_size)

    def test_nothing_moves_while_a_bedtime_is_typed(self):
        # No figures, then "2", a bedtime of the next day, with its note
        # beside the box and the figures, then "23", of the same day.
        for width, height, font_size in CALM_SIZES:
            with self.subTest(width=width, height=height, text=font_size or "16px"):
                self.open_at(width, height, font_size, "inizio=18:30&pasti=1:15&festivo=2")
                states = self.in_phone(PLACES, MOVABLE, ["2", "23"])
                if width == 390 or font_size:
                    self.phone_screenshot(f"digitando-{width}x{height}{'-testo' if font_size else ''}")
                self.assertEqual(
                    [[state["next_day"], state["figures"], state["ring_over_reading"]] for state in states],
                    [[False, [], 0], [True, [1, 1, 1], 0], [False, [1, 1, 1], 0]],
                )
                boxes = [states[0]["places"][field] for field in FIELDS]
                self.assertEqual(
                    [[box[0], box[2]] for box in boxes], [[boxes[0][0], boxes[0][2]]] * 3, "boxes out of line"
                )
                for typed, state in zip(["2", "23"], states[1:]):
                    self.assertEqual(state["places"], states[0]["places"], f"moved by {typed!r}")

    def test_results_grow_with_the_text_as_the_questions_do(self):
        sizes = {}
        for font_size in ["16px", "32px"]:
            self.open_at(360, 640, font_size, EXAMPLE)
            sizes[font_size] = self.in_phone(
                "return ['#risultati .riga', '#risultati .cifra', '.domanda'].map((selector) =>"
                " parseFloat(frame.getComputedStyle(doc.querySelector(selector)).fontSize));"
            )
        self.assertEqual(sizes["32px"], [2 * size for size in sizes["16px"]])

    def test_each_days_value_stays_whole_by_its_own_bar(self):
        for width in (300, 360, 390, 456):
            for font_size in [None, "32px"]:
                with self.subTest(width=width, text=font_size or "16px"):
                    self.on_this_origin()
                    self.run_script(
                        "localStorage.setItem(arguments[0], arguments[1]);",
                        page_test.DIARY_KEY,
                        WEEK_DIARY,
                    )
                    self.open_at(width, 844, font_size, EXAMPLE)
                    week = self.in_phone(READ_WEEK_BARS)
                    if width == 360:
                        self.phone_screenshot(f"settimana-{width}{'-testo' if font_size else ''}")
                    days = week["days"]
                    self.assertIn("11h 40m", [day["text"] for day in days])
                    for day in days:
                        value, column, bar = day["value"], day["day"], day["bar"]
                        self.assertGreaterEqual(value["left"], column["left"] - 0.5, day)
                        self.assertLessEqual(value["right"], column["right"] + 0.5, day)
                        self.assertTrue(
                            value["bottom"] <= bar["top"] + 0.5 or value["top"] >= bar["bottom"] - 0.5,
                            f"over its bar: {day}",
                        )
                        self.assertEqual(day["lines"], 1 if day["text"] else 0, day)
                    self.assertEqual(
                        {round(day["bar"]["bottom"]) for day in days}, {round(days[0]["bar"]["bottom"])}
                    )
                    for in_bars, in_legend in week["colours"]:
                        self.assertEqual(in_legend, in_bars)

    def test_parts_shown_only_at_times_take_no_room_while_hidden(self):
        self.open_phone(360, 640, EXAMPLE)
        hidden = self.in_phone(
            "return Object.fromEntries(Array.from(doc.querySelectorAll('[hidden]'),"
            " (element) => [element.id, element.getClientRects().length]));"
        )
        for element_id in ["da-link", "settimana-spenta"]:
            self.assertIn(element_id, hidden)
        self.assertEqual(set(hidden.values()), {0}, hidden)

    def test_figures_in_view_beside_whichever_field_has_focus(self):
        # A field tapped where a person sees it, at the top or at the
        # bottom of the view, and the next field reached from the one
        # before, as a phone's keyboard moves on; the browser scrolls it
        # into view, then the page's own handler has its moment.
        for size, (width, height, font_size) in SIZES.items():
            for order in ["tapped at the top", "tapped at the bottom", "from field to field"]:
                with self.subTest(size=size, order=order):
                    self.open_at(width, height, font_size, EXAMPLE)
                    for element_id in FIELDS:
                        seen = self.in_phone(
                            MEASURE + "const field = doc.getElementById(arguments[0]);"
                            "const edge = {'tapped at the top': 'start',"
                            " 'tapped at the bottom': 'end'}[arguments[1]];"
                            "if (edge) { field.scrollIntoView({block: edge}); await settle(0); }"
                            "field.focus();"
                            "await settle(250);"
                            "return where(field);",
                            element_id,
                            order,
                        )
                        if order == "tapped at the bottom":
                            picture = size.replace(" ", "-").replace(",", "").replace("%", "")
                            self.phone_screenshot(f"{picture}-{element_id}")
                        # At 200% text, where a question has lines of its
                        # own above its box, the question as well.
                        self.assertEqual(
                            [seen["focused"], seen["field"], seen["sideways"]]
                            + ([seen["question"]] if font_size else []),
                            [True, True, False] + ([True] if font_size else []),
                            f"{element_id}: {seen}",
                        )
                        self.assertEqual(
                            seen["figures"],
                            [[figure, True, 1] for figure in EXAMPLE_FIGURES],
                            f"with {element_id} in hand, scrolled to {seen['scroll']}",
                        )

    def test_no_sideways_scroll_and_no_broken_figure_whatever_is_shown(self):
        # The longest figures, a message, and no free time in words.
        states = {
            "the longest figures": ("inizio=0:00&dormire=23:59&pasti=0&festivo=2", None),
            "a message": (EXAMPLE, ("pasti", "1:15x")),
            "no free time": ("inizio=22:00&dormire=23:00&pasti=1:30&festivo=2", None),
        }
        for size, (width, height, font_size) in SIZES.items():
            for state, (query, typed) in states.items():
                with self.subTest(size=size, state=state):
                    self.open_at(width, height, font_size, query)
                    if typed:
                        self.in_phone(
                            "const field = doc.getElementById(arguments[0]);"
                            "field.value = arguments[1];"
                            "field.dispatchEvent(new Event('input', {bubbles: true})); field.blur();",
                            *typed,
                        )
                        self.wait_until(
                            lambda: self.in_phone(
                                "return doc.getElementById(arguments[0]).textContent;",
                                f"{typed[0]}-errore",
                            ),
                            "waiting for the message",
                        )
                    seen = self.in_phone(MEASURE + "await settle(0); return where(doc.body);")
                    if typed:
                        # The picture shows the message, wherever it is.
                        self.in_phone(
                            "doc.getElementById(arguments[0]).scrollIntoView({block: 'center'});"
                            "await settle(0);",
                            f"{typed[0]}-errore",
                        )
                        large = "-testo" if font_size else ""
                        self.phone_screenshot(f"messaggio-{width}x{height}{large}")
                    self.assertFalse(seen["sideways"], seen)
                    for figure, _, boxes in seen["figures"]:
                        self.assertEqual(boxes, 1, f"{figure!r} breaks across {boxes} lines")


# Each control a finger aims at: a radio with its label, a field, a button;
# those of the link's notice, which the page shows only at times, shown.
TARGETS = {
    "Sì": 'input[name="festivo"][value="1"]',
    "No": 'input[name="festivo"][value="2"]',
    "start": "#inizio",
    "bedtime": "#dormire",
    "meals": "#pasti",
    "Adesso": "#adesso",
    "Condividi": "#condividi",
    "Ricomincia": "#ricomincia",
    "Tieni queste risposte": "#da-link-tieni",
    "Torna alle tue risposte": "#da-link-torna",
}


class touch_targets(phone_case):
    def test_every_control_is_at_least_44_px_each_way(self):
        # Apple's 44 points; a tap at the middle of a target reaches it.
        for width, height in [(360, 640), (320, 480)]:
            self.open_phone(width, height, EXAMPLE)
            for name, selector in TARGETS.items():
                with self.subTest(width=width, target=name):
                    target = self.in_phone(
                        "const control = doc.querySelector(arguments[0]);"
                        "const notice = control.closest('[hidden]');"
                        "if (notice) { notice.hidden = false; }"
                        "const target = (control.type === 'radio' && control.closest('label'))"
                        " || control;"
                        "target.scrollIntoView({block: 'center'}); await settle(0);"
                        "const box = target.getBoundingClientRect();"
                        "const hit = doc.elementFromPoint(box.left + box.width / 2,"
                        " box.top + box.height / 2);"
                        "return {width: box.width, height: box.height,"
                        " reached: hit !== null && (target.contains(hit) || hit === control)};",
                        selector,
                    )
                    self.assertGreaterEqual(target["width"], 44, target)
                    self.assertGreaterEqual(target["height"], 44, target)
                    self.assertTrue(target["reached"], target)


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
# whatever the form the engine writes them in; the page's background.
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
# The colour behind an element: that of the nearest box that paints one.
READ_BEHIND = READ_COLOUR + (
    "const behind = (element) => { for (let node = element; node; node = node.parentElement) {"
    " const value = colour(getComputedStyle(node).backgroundColor);"
    " if (value[3] === 255) { return value; } } return background(); };"
)


# A diary of the six days before the page's day, as the page keeps it:
# free times from "11h 40m", the longest, to "1h 1m", and a day missing.
WEEK_DIARY = (
    "tempo_libero diario 1\n"
    "data,festivo,inizio,dormire,pasti,libero,passioni_studio,creativita\n"
    "2026-12-11,no,18:00,19:01,0,61,40,20\n"
    "2026-12-12,no,18:00,21:00,0,180,120,60\n"
    "2026-12-14,no,20:00,01:00,0,300,200,100\n"
    "2026-12-15,no,18:30,23:00,75,195,130,66\n"
    "2026-12-16,no,07:45,22:15,170,700,466,234\n"
)

# Each day's column of the week: its box, its value's box and lines, its
# bar's box; and the colour of each part in the bars and in the legend.
READ_WEEK_BARS = READ_COLOUR + (
    "const box = (element) => { const r = element.getBoundingClientRect();"
    " return {left: r.left, right: r.right, top: r.top, bottom: r.bottom}; };"
    "const lines = (element) => { const range = doc.createRange(); range.selectNodeContents(element);"
    " const across = frame.getComputedStyle(element).writingMode.startsWith('vertical') ? 'left' : 'top';"
    " return new Set(Array.from(range.getClientRects(), (line) => Math.round(line[across]))).size; };"
    "doc.getElementById('settimana').scrollIntoView({block: 'start'}); await settle(0);"
    "const days = Array.from(doc.getElementById('settimana-barre').children, (day) => {"
    " const value = day.querySelector('.barra-valore');"
    " return {day: box(day), value: box(value), text: value.textContent,"
    "  lines: lines(value),"
    "  bar: box(day.querySelector(':scope > div'))}; });"
    "const paint = (selector, part) => { const element = doc.querySelector(selector);"
    " return element && colour(frame.getComputedStyle(element, part).getPropertyValue(part ? 'color'"
    "  : 'background-color')); };"
    "return {days, colours: ['studio', 'creativita'].map((name) =>"
    " [paint(`#settimana-barre .${name}`, null), paint(`.legenda.${name}`, '::before')])};"
)


class bar_contrast(page_case):
    def test_bar_parts_stand_out_from_each_other_and_from_the_page(self):
        for scheme in ["light", "dark"]:
            with self.subTest(scheme), self.color_scheme(scheme):
                self.open(EXAMPLE)
                self.assertTrue(self.shown("grafico"))
                # Drawn only as a picture: the figures are the text.
                self.assertEqual(self.attribute("grafico-barra", "aria-hidden"), "true")
                colours = self.run_script(
                    READ_BEHIND
                    + "const fill = (id) => colour(getComputedStyle(document.getElementById(id)).fill);"
                    "return {page: behind(document.getElementById('grafico')),"
                    " studio: fill('barra-studio'), creativita: fill('barra-creativita')};"
                )
                pairs = {
                    "study on the page": ("studio", "page"),
                    "creativity on the page": ("creativita", "page"),
                    "study beside creativity": ("studio", "creativita"),
                }
                for name, (first, second) in pairs.items():
                    ratio = contrast(colours[first], colours[second])
                    self.assertGreaterEqual(
                        ratio, 3, f"{name}: {colours[first]} on {colours[second]}, {ratio:.2f}:1"
                    )


class what_is_heard(page_case):
    QUESTIONS = {
        "inizio": "A che ora torni a casa?",
        "dormire": "A che ora vai a dormire?",
        "pasti": "Quanto tempo perdi durante i pasti?",
    }
    HOLIDAY_START = "A che ora è cominciata la tua giornata?"

    def assert_named(self, element_id, name):
        if page_test.ENGINE == "firefox":
            # Asked the other way round: which elements have this name
            # (Firefox names the label by its text as well).
            self.assertIn(element_id, self.engine.has_accessible_name(name))
        else:
            self.assertEqual(" ".join(self.engine.accessible_name(element_id).split()), name)

    def test_each_field_is_named_by_its_question(self):
        self.open()
        for element_id, question in self.QUESTIONS.items():
            with self.subTest(element_id):
                self.assert_named(element_id, question)
        with self.subTest("on a holiday"):
            self.engine.click('input[name="festivo"][value="1"]')
            self.wait_until(lambda: self.text("inizio-domanda") == self.HOLIDAY_START)
            self.assert_named("inizio", self.HOLIDAY_START)

    def test_live_regions_are_there_before_their_text(self):
        # A region a screen reader tracks is one it has seen, empty; the
        # results themselves are no region: they change at every keystroke,
        # and #annuncio says them once typing pauses.
        self.open()
        regions = self.run_script(
            "return arguments[0].map((id) => { const element = document.getElementById(id);"
            " if (element === null) { return [id, null]; }"
            " const live = element.getAttribute('aria-live')"
            "  || {status: 'polite', alert: 'assertive', log: 'polite'}[element.getAttribute('role')]"
            "  || null;"
            " return [id, {text: element.textContent, live,"
            "  rendered: getComputedStyle(element).display !== 'none'"
            "   && !element.closest('[hidden]')}]; });",
            ["annuncio", "condividi-messaggio"] + [f"{field}-errore" for field in FIELDS],
        )
        for element_id, region in regions:
            with self.subTest(element_id):
                self.assertEqual(region, {"text": "", "live": "polite", "rendered": True})
        self.assertEqual(self.attribute("annuncio", "role"), "status")
        announcer = self.run_script(
            "const box = document.getElementById('annuncio').getBoundingClientRect();"
            "return [box.width, box.height];"
        )
        self.assertLessEqual(max(announcer), 1, "#annuncio is to be heard, not seen")
        self.assertFalse(
            self.run_script(
                "return !!document.getElementById('risultati')"
                ".closest('[aria-live]:not([aria-live=off]), [role=status], [role=alert], [role=log]');"
            ),
            "#risultati is read out at every keystroke",
        )

    def listen(self):
        """From now on the page keeps, with their times, what its live
        regions say and when a field had input or was left."""
        self.run_script(
            "window.heard = []; window.events = [];"
            "for (const id of arguments[0]) { const region = document.getElementById(id);"
            " new MutationObserver(() => { if (region.textContent.trim()) {"
            "  window.heard.push({region: id, text: region.textContent, at: performance.now()}); } })"
            " .observe(region, {childList: true, subtree: true, characterData: true}); }"
            "for (const kind of ['input', 'focusout']) { document.addEventListener(kind, (event) =>"
            " window.events.push({kind, id: event.target.id, at: performance.now()}), true); }",
            ["annuncio"] + [f"{field}-errore" for field in FIELDS],
        )

    def heard_since(self, count):
        return self.run_script("return window.heard.slice(arguments[0]);", count)

    def last_event(self, kind):
        return self.run_script(
            "return window.events.filter((event) => event.kind === arguments[0]).pop().at;", kind
        )

    def spoken_figures(self):
        """The announcement of the figures on screen, from their spoken forms."""
        return spoken_sentence(
            self.run_script(
                "return Array.from(document.querySelectorAll('#risultati .riga .nascosto'),"
                " (spoken) => spoken.textContent);"
            )
        )

    def test_figures_heard_once_typing_pauses_or_the_field_is_left(self):
        self.open("inizio=18:30&dormire=23:00&festivo=2")
        self.listen()

        # Meals of 7, then 75 minutes: two sets of figures on screen, one
        # announcement, of the last. More keys could still make 75 another
        # answer (750), so it is heard some three seconds after the last key,
        # not one.
        self.type_keys("pasti", "75")
        self.wait_until(lambda: self.heard_since(0), "waiting for the announcement", seconds=5)
        time.sleep(1.5)
        heard = self.heard_since(0)
        self.assertEqual([entry["text"] for entry in heard], [spoken_sentence(EXAMPLE_SPOKEN)])
        self.assertEqual(heard[0]["region"], "annuncio")
        pause = heard[0]["at"] - self.last_event("input")
        self.assertGreaterEqual(pause, 500, "heard while still typing")
        self.assertLessEqual(pause, 3500, "heard long after the typing paused")

        # A keystroke that changes no figure says nothing.
        self.type_keys("pasti", " ")
        time.sleep(2)
        self.assertEqual(self.heard_since(1), [])

        # Left at once: heard as the field is left, and only then.
        self.clear("pasti")
        self.type_keys("pasti", "90")
        self.engine.press("Tab")
        self.wait_until(lambda: self.heard_since(1), "waiting for the announcement", seconds=5)
        time.sleep(1.5)
        heard = self.heard_since(1)
        self.assertEqual([entry["text"] for entry in heard], [self.spoken_figures()])
        self.assertNotEqual(heard[0]["text"], spoken_sentence(EXAMPLE_SPOKEN))
        self.assertLess(
            heard[0]["at"] - self.last_event("focusout"), 300, "not heard as the field was left"
        )

        # 19:45 key by key passes through 19 and 19: and 19:4; no message
        # is heard on the way, and the figures once, at the end.
        self.clear("inizio")
        self.type_keys("inizio", "19:45")
        self.wait_until(lambda: self.heard_since(2), "waiting for the announcement", seconds=5)
        time.sleep(1.5)
        self.assertEqual(self.run_script("return document.getElementById('inizio').value;"), "19:45")
        self.assertEqual([entry["text"] for entry in self.heard_since(2)], [self.spoken_figures()])

    def test_next_day_note_is_the_bedtimes_and_heard_as_it_comes_and_goes(self):
        self.open(EXAMPLE)
        self.assertIn(
            "dormire-giorno-dopo", (self.attribute("dormire", "aria-describedby") or "").split()
        )
        self.listen()
        for bedtime, next_day in [("1:00", True), ("23:00", False)]:
            with self.subTest(bedtime=bedtime):
                before = len(self.heard_since(0))
                self.clear("dormire")
                self.type_keys("dormire", bedtime)
                self.engine.press("Tab")
                self.wait_until(
                    lambda: self.shown("dormire-giorno-dopo") == next_day,
                    f"waiting for the next day {'shown' if next_day else 'gone'}",
                )
                if next_day:
                    self.assertEqual(self.text("dormire-giorno-dopo").strip(), "il giorno dopo")
                time.sleep(1.5)
                heard = " ".join(entry["text"] for entry in self.heard_since(before))
                # Said beside the figures, which change with the bedtime.
                self.assertIn(self.spoken_figures(), heard)
                about_the_day = heard.replace(self.spoken_figures(), "")
                self.assertIn("giorno dopo" if next_day else "giorno", about_the_day)

    def test_figures_carry_their_spoken_form(self):
        # Seen as the console writes them, heard in words: what a screen
        # reader reads of a line leaves the figure's short form out.
        cases = {
            "the example": (EXAMPLE, EXAMPLE_FIGURES, EXAMPLE_SPOKEN),
            "one of each": (
                "inizio=18:00&dormire=19:01&pasti=0&festivo=2",
                ["1h 1m", "0h 40m", "0h 20m"],
                ["1 ora e 1 minuto", "40 minuti", "20 minuti"],
            ),
            "whole hours": (
                "inizio=18:00&dormire=21:00&pasti=0&festivo=2",
                ["3h 0m", "2h 0m", "1h 0m"],
                ["3 ore", "2 ore", "1 ora"],
            ),
            "a minute": (
                "inizio=22:00&dormire=22:01&pasti=0&festivo=2",
                ["0h 1m", "0h 1m", "0h 0m"],
                ["1 minuto", "1 minuto", "0 minuti"],
            ),
        }
        for name, (query, figures, spoken) in cases.items():
            with self.subTest(name):
                self.open(query)
                lines = self.run_script(
                    READ_LINES
                    + "return Array.from(document.querySelectorAll('#risultati .riga'), (row) =>"
                    " { const spoken = row.querySelector('.nascosto');"
                    "  const box = spoken.getBoundingClientRect();"
                    "  return [seen(row), heard(row), box.width <= 1 && box.height <= 1]; });"
                )
                self.assertEqual(
                    lines,
                    [
                        [f"{label}: {figure}", f"{label}: {words}", True]
                        for label, figure, words in zip(LABELS, figures, spoken)
                    ],
                )


class axe(page_case):
    def violations(self):
        with open(os.environ["TEMPO_LIBERO_AXE"], encoding="utf-8") as axe_script:
            source = axe_script.read()
        # Run as the driver's own script: the page's policy allows no eval.
        self.run_script(source + "\nreturn null;")
        return self.run_script(
            "const results = await axe.run(document);"
            "return results.violations.map((violation) => violation.id + ': '"
            " + violation.nodes.map((node) => node.target.join(' ')).join(', '));"
        )

    def test_axe_finds_nothing_with_figures_or_with_a_message(self):
        for scheme in ["light", "dark"]:
            with self.subTest(scheme), self.color_scheme(scheme):
                self.open(EXAMPLE)
                with self.subTest("figures"):
                    self.assertEqual(self.violations(), [])
                self.type_keys("dormire", "x")
                self.engine.press("Tab")
                self.wait_until(lambda: self.text("dormire-errore"), "waiting for the message")
                with self.subTest("a message"):
                    self.assertEqual(self.violations(), [])


# What an older browser lacks, taken away by a script run before the page's
# own when the address's fragment names it: WebAssembly switched off, as
# Firefox can, and the DOM's replaceChildren, which browsers before 2020
# have not.
TAKE_AWAY = (
    "const missing = new URLSearchParams(location.hash.slice(1)).get('senza');"
    "if (missing === 'WebAssembly') { delete window.WebAssembly; }"
    "if (missing === 'replaceChildren') {"
    " for (const kind of [Element, Document, DocumentFragment]) {"
    "  delete kind.prototype.replaceChildren; } }"
)
TAKEN_AWAY = {
    "WebAssembly": "return typeof WebAssembly;",
    "replaceChildren": "return typeof Element.prototype.replaceChildren;",
}


class cannot_run(page_case):
    def test_browser_without_what_the_page_needs_says_so_within_two_seconds(self):
        with self.in_this_engine():
            self.engine.init_script(TAKE_AWAY)
        for missing, check in TAKEN_AWAY.items():
            with self.subTest(missing):
                # A new document each time, not a move within the last one.
                self.engine.goto("about:blank")
                self.engine.goto(f"{self.server.address}index.html?{EXAMPLE}#senza={missing}")
                self.assertEqual(self.run_script(check), "undefined", f"{missing} is still there")
                seen = self.run_script(
                    "const note = document.getElementById('in-attesa');"
                    "while (note.textContent !== arguments[0] && performance.now() < 3000) {"
                    " await new Promise((done) => setTimeout(done, 20)); }"
                    "return {text: note.textContent, at: performance.now(),"
                    " shown: note.getClientRects().length > 0,"
                    " lines: document.querySelectorAll('#risultati .riga').length};",
                    CANNOT_RUN,
                )
                self.assertEqual(seen["text"], CANNOT_RUN)
                self.assertLess(seen["at"], 2000)
                self.assertEqual([seen["shown"], seen["lines"]], [True, 0])

    def test_notice_without_javascript_opens_the_page(self):
        # Before anything else, so that it is in view however small the screen.
        self.open()
        self.assertEqual(
            self.run_script(
                "const first = document.querySelector('main').firstElementChild;"
                "return [first.tagName, /JavaScript/.test(first.textContent)];"
            ),
            ["NOSCRIPT", True],
        )


def png_size(path):
    with open(path, "rb") as png:
        head = png.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise AssertionError(f"{path} is no PNG")
    return list(struct.unpack(">II", head[16:24]))


class theme_and_icons(page_case):
    def manifest(self):
        with open(os.path.join(page_test.SITE, "manifest.webmanifest"), encoding="utf-8") as file:
            return json.load(file)

    def test_theme_colour_is_the_manifests_light_and_dark(self):
        for scheme in ["light", "dark"]:
            with self.subTest(scheme), self.color_scheme(scheme):
                self.open()
                colours = self.run_script(
                    READ_COLOUR
                    + "const meta = Array.from(document.querySelectorAll('meta[name=theme-color]'))"
                    " .find((meta) => !meta.media || matchMedia(meta.media).matches);"
                    "return meta ? [colour(meta.content), colour(arguments[0])] : null;",
                    self.manifest()["theme_color"],
                )
                self.assertIsNotNone(colours, f"no theme-color for {scheme}")
                self.assertEqual(colours[0], colours[1])

    def test_home_screen_icons_are_the_size_and_kind_phones_want(self):
        self.open()
        touch = self.run_script(
            "return document.querySelector('link[rel=apple-touch-icon]').getAttribute('href');"
        )
        self.assertEqual(png_size(os.path.join(page_test.SITE, touch)), [180, 180])
        # An iPhone fills transparent corners with black: every pixel opaque.
        seen = self.run_script(
            "const image = new Image(); image.src = arguments[0]; await image.decode();"
            "const canvas = document.createElement('canvas');"
            "canvas.width = image.naturalWidth; canvas.height = image.naturalHeight;"
            "const pen = canvas.getContext('2d'); pen.drawImage(image, 0, 0);"
            "const pixels = pen.getImageData(0, 0, canvas.width, canvas.height).data;"
            "let clear = 0;"
            "for (let at = 3; at < pixels.length; at += 4) { if (pixels[at] !== 255) { clear += 1; } }"
            "const corner = (x, y) => pen.getImageData(x, y, 1, 1).data[3];"
            "return {size: [canvas.width, canvas.height], clear,"
            " corners: [corner(0, 0), corner(canvas.width - 1, 0), corner(0, canvas.height - 1),"
            "  corner(canvas.width - 1, canvas.height - 1)]};",
            touch,
        )
        self.assertEqual(seen, {"size": [180, 180], "clear": 0, "corners": [255] * 4})

        maskable = [
            icon for icon in self.manifest()["icons"] if "maskable" in icon.get("purpose", "").split()
        ]
        self.assertEqual(len(maskable), 1, maskable)
        self.assertEqual([maskable[0]["sizes"], maskable[0]["type"]], ["512x512", "image/png"])
        self.assertEqual(png_size(os.path.join(page_test.SITE, maskable[0]["src"])), [512, 512])


if __name__ == "__main__":
    if len(sys.argv) > 1 and sys.argv[1] in engines.NAMES:
        page_test.ENGINE = sys.argv.pop(1)
    unittest.main()
