"""The diary kept on the device and the week at a glance, in each of the
three engines: a week of evenings given through the page's clock against a
model of the week's sums, the day's 04:00 boundary, 400 days and the 401st,
the switch and Ricomincia, export and import with the files and rows they
refuse, a storage that is full, missing or unreadable, the diary kept
through an update, and how the week is seen (axe-core, a phone's width, the
bars' contrast).

Written over page_test.py's cases and engines.py; run by CTest, one case
class in one engine at a time:
    python3 diary_test.py ENGINE CLASS
in the environment page_test.py describes.
"""

import datetime
import os
import sys
import tempfile
import typing
import unittest

import engines
import page_test
import page_view_test
from page_test import page_case, site_server
from page_view_test import phone_case

DIARY_KEY = "tempo_libero.diario"
VERSION_LINE = "tempo_libero diario 1"
OFF_LINE = "tieni no"
HEADER = "data,festivo,inizio,dormire,pasti,libero,passioni_studio,creativita"
EXPORT_NAME = "tempo-libero-diario.csv"
SWITCH_LABEL = "Tieni il diario su questo dispositivo"
CONFIRM = (
    "Il diario non terrà più i giorni, e quelli già tenuti saranno dimenticati. Vuoi continuare?"
)
SWITCHED_OFF = "Diario spento: i giorni tenuti sono stati dimenticati."
SWITCHED_ON = "Diario acceso: da oggi i giorni vengono tenuti."
PART_UNREADABLE = (
    "Una parte del diario salvato non si legge: i giorni che si leggono sono stati tenuti."
)
UNREADABLE = "Il diario salvato su questo dispositivo non si legge: non è stato cambiato."
NO_STORAGE = (
    "Questo browser non permette di tenere il diario: i giorni non restano dopo che chiudi la pagina."
)
FULL = "Lo spazio del browser è pieno: il diario non si può salvare."
NOT_A_DIARY = "Questo file non è un diario di Tempo libero: il diario non è cambiato."
SWITCHED_OFF_IMPORT = "Il diario è spento: accendilo per importare."
CAPTION = "Il tempo libero degli ultimi sette giorni"
COLUMNS = ["Giorno", "Tempo libero", "Passioni/studio", "Creatività"]
WEEKDAYS = ["lun", "mar", "mer", "gio", "ven", "sab", "dom"]
MEALS_EXCEED = (
    "Non resta tempo libero: i pasti superano di 30 minuti il tempo fino a quando vai a dormire."
)
MEALS_TAKE_ALL = (
    "Non resta tempo libero: i pasti prendono tutto il tempo fino a quando vai a dormire."
)

# A Monday: its week runs from Tuesday 16 to Monday 22 March 2027, the
# week before from Tuesday 9 to Monday 15, with no national holiday in
# either; Sunday 21 is a holiday by the calendar.
TODAY = datetime.date(2027, 3, 22)


def evening_clock(day, at="21:00"):
    return f"{day.isoformat()}T{at}"


class evening(typing.NamedTuple):
    """One evening's answers as the core reads them (meals in minutes) and
    the three figures the page shows for them, in minutes: the console's,
    with the odd creativity minute shown one more."""

    inizio: str
    dormire: str
    pasti: int
    figures: tuple
    # What the results say instead of the figures, when there is no free time.
    sentence: str = ""

    def shown(self):
        if self.sentence:
            return [self.sentence]
        return page_test.lines_of(*(hours_minutes(minutes) for minutes in self.figures))


EVENINGS = {
    "the example": evening("18:30", "23:00", 75, (195, 130, 66)),
    "three hours": evening("18:00", "21:00", 0, (180, 120, 60)),
    "an hour and a minute": evening("18:00", "19:01", 0, (61, 40, 20)),
    "a minute": evening("22:00", "22:01", 0, (1, 1, 0)),
    "past midnight": evening("20:00", "01:00", 0, (300, 200, 100)),
    "past midnight with meals": evening("20:00", "01:00", 30, (270, 180, 90)),
    "a long day": evening("07:45", "22:15", 170, (700, 466, 234)),
    "home at five past nine": evening("21:05", "23:00", 0, (115, 76, 38)),
    "home at ten to seven": evening("18:50", "23:00", 0, (250, 166, 84)),
    "meals beyond bedtime": evening("22:00", "23:00", 90, (0, 0, 0), MEALS_EXCEED),
    "meals take it all": evening("21:00", "22:00", 60, (0, 0, 0), MEALS_TAKE_ALL),
}


def hours_minutes(minutes):
    return f"{minutes // 60}h {minutes % 60}m"


def spoken_amount(minutes):
    hours, minutes = divmod(minutes, 60)
    parts = []
    if hours:
        parts.append("1 ora" if hours == 1 else f"{hours} ore")
    if minutes:
        parts.append("1 minuto" if minutes == 1 else f"{minutes} minuti")
    return " e ".join(parts)


def day_label(day):
    return f"{WEEKDAYS[day.weekday()]} {day.day}"


def row_of(day, kept, holiday=False):
    """The diary's row of a day, as the export writes it."""
    festivo = "sì" if holiday else "no"
    return ",".join(
        [day.isoformat(), festivo, kept.inizio, kept.dormire, str(kept.pasti)]
        + [str(figure) for figure in kept.figures]
    )


def stored_value(rows, off=False):
    """The storage key's value: version, the switch when off, the CSV."""
    lines = [VERSION_LINE] + ([OFF_LINE] if off else []) + [HEADER] + rows
    return "".join(line + "\n" for line in lines)


def csv_file(rows):
    return "".join(line + "\r\n" for line in [HEADER] + rows)


class week_model:
    """What the week shows, from the days kept ({date: evening}): the sums
    of the shown minutes, the average per day with answers rounded half up,
    the change from the seven days before in words."""

    def __init__(self, today, days):
        self.window = [today - datetime.timedelta(days=back) for back in range(6, -1, -1)]
        self.days = days
        kept = [days[day] for day in self.window if day in days]
        totals = [sum(day.figures[share] for day in kept) for share in range(3)]
        self.rows = [
            [day_label(day)]
            + ([hours_minutes(minutes) for minutes in days[day].figures] if day in days else [""] * 3)
            for day in self.window
        ]
        # In the week's sentences a figure's hours and minutes are joined by a
        # no-break space.
        def unbroken(minutes):
            return hours_minutes(minutes).replace(" ", "\u00a0")

        self.totale = (
            f"Totale della settimana: tempo libero {unbroken(totals[0])},"
            f" passioni/studio {unbroken(totals[1])}, creatività {unbroken(totals[2])}"
        )
        self.media = f"Media per giorno con risposte: {unbroken(rounded_average(kept))}" if kept else ""
        before = [
            days[day]
            for day in (today - datetime.timedelta(days=back) for back in range(7, 14))
            if day in days
        ]
        # Like with like: each week's average evening, as each week shows it.
        self.confronto = ""
        if kept and before:
            change = rounded_average(kept) - rounded_average(before)
            if change == 0:
                words = "come la settimana prima"
            else:
                more = "in più" if change > 0 else "in meno"
                words = f"{spoken_amount(abs(change))} {more} a sera rispetto alla settimana prima"
            counts = ""
            if len(kept) != len(before):
                evenings = "sera" if len(kept) == 1 else "sere"
                counts = f" ({len(kept)} {evenings} questa settimana, {len(before)} la settimana prima)"
            self.confronto = f"In media {words}{counts}."

    def seen(self):
        return {
            "rows": self.rows,
            "totale": self.totale,
            "media": self.media,
            "confronto": self.confronto,
        }

    def bars(self):
        """Each of the seven days' shares, None for a day with no entry."""
        return [self.days[day].figures[1:] if day in self.days else None for day in self.window]


def rounded_average(kept):
    """The free time of evenings, per evening, to the minute, a half up."""
    return (2 * sum(day.figures[0] for day in kept) + len(kept)) // (2 * len(kept))


def days_back(today, evenings):
    """{date: evening} from {days before today: name of an evening}."""
    return {
        today - datetime.timedelta(days=back): EVENINGS[name] for back, name in evenings.items()
    }


# Blanks as the page's layout folds them; a no-break space stays what it is.
READ_WEEK = (
    "const text = (node) => node === null ? null"
    " : node.textContent.replace(/[ \\t\\n\\r]+/g, ' ').replace(/^ | $/g, '');"
    "const table = document.querySelector('#settimana table');"
    "const cells = (row) => Array.from(row.cells, text);"
    "return {rows: Array.from(table.tBodies[0].rows, cells),"
    " totale: text(document.getElementById('settimana-totale')),"
    " media: text(document.getElementById('settimana-media')),"
    " confronto: text(document.getElementById('settimana-confronto'))};"
)
# Each of the seven bars: its label, whether it is an empty day's, the
# heights of its two parts (null where there is none).
READ_BARS = (
    "return Array.from(document.getElementById('settimana-barre').children, (column) => {"
    " const part = (kind) => { const found = column.querySelector('.' + kind);"
    "  return found === null ? null : found.getBoundingClientRect().height; };"
    " const spans = column.querySelectorAll(':scope > span');"
    " const value = column.querySelector('.barra-valore');"
    " return {label: spans[spans.length - 1].textContent.replace(/\\s+/g, ' ').trim(),"
    "  value: value === null ? null : value.textContent.trim(),"
    "  empty: column.classList.contains('vuoto') || column.querySelector('.vuoto') !== null,"
    "  studio: part('studio'), creativita: part('creativita')}; });"
)
# The text #diario-messaggio holds, then every text it is given from now on.
LISTEN_TO_MESSAGES = (
    "const region = document.getElementById('diario-messaggio');"
    "window.diary_messages = region.textContent.trim() ? [region.textContent.trim()] : [];"
    "new MutationObserver(() => { if (region.textContent.trim()) {"
    " window.diary_messages.push(region.textContent.trim()); } })"
    " .observe(region, {childList: true, subtree: true, characterData: true});"
)
# What "Esporta" hands the browser to download, kept instead of downloaded:
# the blob given an object address, and the name of the link clicked.
# Caught once a page, emptied at each export.
CATCH_EXPORT = (
    "if (!window.exported_blobs) {"
    " window.exported_blobs = []; window.export_names = [];"
    " const make_address = URL.createObjectURL;"
    " URL.createObjectURL = (blob) => {"
    "  window.exported_blobs.push(blob); return make_address.call(URL, blob); };"
    " HTMLAnchorElement.prototype.click = function () {"
    "  window.export_names.push(this.getAttribute('download')); };"
    " document.addEventListener('click', (event) => {"
    "  const link = event.target.closest && event.target.closest('a[download]');"
    "  if (link) { window.export_names.push(link.getAttribute('download')); event.preventDefault(); }"
    " }, true); }"
    "window.exported_blobs.length = 0; window.export_names.length = 0;"
)


# A new document of the page, its core ready; false while the document
# marked before a navigation still shows.
NEW_DOCUMENT = (
    "const results = document.getElementById('resoconto');"
    "return window.diary_earlier_document === undefined && document.readyState === 'complete'"
    " && (arguments[0] ? results !== null && !results.hasAttribute('aria-busy') : true);"
)


class diary_case(page_case):
    """The page with its diary: what is stored, seeded, shown in the week.

    Every navigation waits for the new document, so that on a loaded
    machine no script runs on the page being left, or between the two, and
    no message of the page left is read as the new one's."""

    def navigate(self, go, core=True):
        self.run_script("window.diary_earlier_document = true;")
        go()
        failures = []

        def arrived():
            try:
                return self.run_script(NEW_DOCUMENT, core)
            except AssertionError as failure:
                # A script sent while the navigation runs.
                failures[:] = [str(failure)]
                return False

        self.wait_until(arrived, lambda: f"waiting for the new document, with {failures}", seconds=30)

    def open(self, query="", page="index.html", clock=page_test.ORDINARY_EVENING):
        if clock is not None:
            self.set_clock(clock)
        address = self.server.address + page + (f"?{query}" if query else "")
        self.navigate(lambda: self.engine.goto(address))

    def reopen(self, clock=None):
        if clock is not None:
            self.set_clock(clock)
        self.navigate(self.engine.reload)

    def on_this_origin(self):
        if not self.run_script("return location.origin === arguments[0];", self.server.origin):
            self.navigate(lambda: self.engine.goto(self.server.address + "vuota.html"), core=False)

    def stored(self):
        return self.run_script("return localStorage.getItem(arguments[0]);", DIARY_KEY)

    def seed(self, value):
        """The storage key written as an earlier visit left it (None: no key)."""
        self.on_this_origin()
        self.run_script(
            "if (arguments[1] === null) { localStorage.removeItem(arguments[0]); }"
            " else { localStorage.setItem(arguments[0], arguments[1]); }",
            DIARY_KEY,
            value,
        )

    def forget_answers(self):
        """No answers kept for today, so that the page shows no figures."""
        self.on_this_origin()
        self.run_script("localStorage.removeItem(arguments[0]);", page_test.KEPT_KEY)

    def seed_days(self, days, holidays=()):
        self.seed(stored_value([row_of(day, days[day], day in holidays) for day in sorted(days)]))

    def stored_diary(self):
        """The stored diary as (switched off, its rows), None with no key."""
        value = self.stored()
        if value is None:
            return None
        lines = value.replace("\r\n", "\n").split("\n")
        self.assertEqual(lines[-1], "", f"the stored value does not end its lines: {value!r}")
        lines = lines[:-1]
        self.assertEqual(lines[0], VERSION_LINE, value)
        off = lines[1:2] == [OFF_LINE]
        rest = lines[2 if off else 1 :]
        if rest or not off:
            self.assertEqual(rest[:1], [HEADER], value)
        return off, rest[1:]

    def stored_rows(self):
        return (self.stored_diary() or (False, []))[1]

    def wait_for_stored_row(self, row):
        self.wait_until(
            lambda: row in self.stored_rows(),
            lambda: f"waiting for {row} to be kept, with {self.stored_rows()}",
        )

    def week(self):
        return self.run_script(READ_WEEK)

    def assert_week(self, model):
        self.wait_until(
            lambda: self.week() == model.seen(),
            lambda: f"waiting for the week {model.seen()}, with {self.week()}",
        )

    def diary_message(self):
        return self.text("diario-messaggio").strip()

    def wait_for_diary_message(self, message):
        self.wait_until(
            lambda: self.diary_message() == message,
            lambda: f"waiting for {message!r}, with {self.diary_message()!r}",
        )

    def give_evening(self, kept, holiday=None):
        """The evening's answers typed key by key, the holiday chosen when
        given, the last field left, as the page keeps a day once its answers
        are finished; the page shows its figures."""
        if holiday is not None:
            self.engine.click(f'input[name="festivo"][value="{holiday}"]')
        self.fill([kept.inizio, kept.dormire, str(kept.pasti)])
        self.leave_field()
        self.wait_for_lines(kept.shown())

    def switch_on(self):
        return self.run_script("return document.getElementById('diario-tieni').checked;")

    def flip_switch(self, confirmed):
        """The switch clicked, with window.confirm answered; gives what it asked."""
        self.run_script(
            "const answer = arguments[0]; window.asked = [];"
            "window.confirm = (text) => { window.asked.push(text); return answer; };",
            confirmed,
        )
        self.engine.click("#diario-tieni")
        return self.run_script("return window.asked;")

    def export(self):
        """Esporta clicked; gives the file's name and bytes."""
        self.run_script(CATCH_EXPORT)
        self.engine.click("#diario-esporta")
        self.wait_until(
            lambda: self.run_script("return window.exported_blobs.length;"), "waiting for the export"
        )
        return self.run_script(
            "const blob = window.exported_blobs[window.exported_blobs.length - 1];"
            "return [window.export_names, Array.from(new Uint8Array(await blob.arrayBuffer()))];"
        )

    def import_file(self, content, name=EXPORT_NAME):
        """A file of these bytes (or this text) chosen in Importa's field."""
        folder = tempfile.TemporaryDirectory(prefix="tempo_libero_diario.")
        self.addCleanup(folder.cleanup)
        path = os.path.join(folder.name, name)
        with open(path, "wb") as file:
            file.write(content.encode() if isinstance(content, str) else content)
        self.run_script("document.getElementById('diario-messaggio').textContent = '';")
        self.engine.choose_file("#diario-importa", path)
        self.wait_until(self.diary_message, "waiting for the import's message")
        return self.diary_message()


# A week of evenings, each given through the page's clock: days before
# today (6 is Tuesday 16, 0 today) and the evening, the holiday chosen on
# the Saturday, the calendar's on the Sunday; Thursday 18 has no answers.
TYPED_WEEK = {
    6: ("the example", None),
    5: ("a long day", None),
    3: ("meals beyond bedtime", None),
    2: ("past midnight", "1"),
    1: ("three hours", None),
    0: ("a minute", None),
}
TYPED_HOLIDAYS = {TODAY - datetime.timedelta(days=2), TODAY - datetime.timedelta(days=1)}
# The seven days before (7 is Monday 15, 13 Tuesday 9), seeded beside the
# typed week, and the change the week then shows: the typed week's six
# evenings have 3h 49m of free time each, on average.
WEEKS_BEFORE = {
    "no day before": ({}, ""),
    "as many evenings, fewer minutes each": (
        {7: "a minute", 8: "three hours", 9: "three hours", 10: "an hour and a minute",
         11: "home at five past nine", 12: "home at ten to seven"},
        "In media 1 ora e 38 minuti in più a sera rispetto alla settimana prima.",
    ),
    "as many evenings, the same average": (
        {7: "the example", 8: "a long day", 9: "meals beyond bedtime", 10: "past midnight",
         11: "three hours", 13: "a minute"},
        "In media come la settimana prima.",
    ),
    "fewer evenings, more minutes each": (
        {7: "a minute", 8: "past midnight with meals", 10: "a long day",
         11: "home at five past nine", 13: "home at ten to seven"},
        "In media 38 minuti in meno a sera rispetto alla settimana prima"
        " (6 sere questa settimana, 5 la settimana prima).",
    ),
    # As much free time in all as this week, over fewer evenings.
    "the same total over fewer evenings": (
        {7: "the example", 8: "three hours", 9: "a minute", 10: "past midnight", 13: "a long day"},
        "In media 46 minuti in meno a sera rispetto alla settimana prima"
        " (6 sere questa settimana, 5 la settimana prima).",
    ),
    "one evening": (
        {9: "the example"},
        "In media 34 minuti in più a sera rispetto alla settimana prima"
        " (6 sere questa settimana, 1 la settimana prima).",
    ),
    "every evening": (
        {back: "a long day" for back in range(7, 14)},
        "In media 7 ore e 51 minuti in meno a sera rispetto alla settimana prima"
        " (6 sere questa settimana, 7 la settimana prima).",
    ),
}
# Weeks seeded as a whole, for the average: days before today and evenings.
SEEDED_WEEKS = {
    "half a minute rounds up": {5: "an hour and a minute", 2: "meals beyond bedtime"},
    "a day of one minute and a day of none": {0: "a minute", 6: "meals take it all"},
    "every day": {back: name for back, name in zip(range(7), EVENINGS)},
    "no day": {},
    "only the week before": {9: "the example"},
}


class diary_week(diary_case):
    def test_week_of_evenings_against_the_model(self):
        self.open(clock=evening_clock(TODAY - datetime.timedelta(days=6)))
        typed = {}
        for back, (name, holiday) in sorted(TYPED_WEEK.items(), reverse=True):
            day = TODAY - datetime.timedelta(days=back)
            with self.subTest(typed=day.isoformat()):
                self.reopen(clock=evening_clock(day))
                self.give_evening(EVENINGS[name], holiday)
                self.wait_for_stored_row(row_of(day, EVENINGS[name], day in TYPED_HOLIDAYS))
                typed[day] = EVENINGS[name]
                # The week shows the evening at once, with no reload.
                self.assert_week(week_model(day, typed))
        self.assertEqual(
            self.stored_rows(), [row_of(day, typed[day], day in TYPED_HOLIDAYS) for day in sorted(typed)]
        )
        self.assertEqual(self.run_script("return document.querySelector('#settimana table caption')"
                                         ".textContent.trim();"), CAPTION)
        self.assertEqual(
            self.run_script(
                "return Array.from(document.querySelector('#settimana table').tHead.rows[0].cells,"
                " (cell) => cell.textContent.trim());"
            ),
            COLUMNS,
        )
        self.assert_bars(week_model(TODAY, typed))

        for name, (before, confronto) in WEEKS_BEFORE.items():
            with self.subTest(week_before=name):
                days = {**typed, **days_back(TODAY, before)}
                self.seed_days(days, TYPED_HOLIDAYS)
                self.reopen()
                model = week_model(TODAY, days)
                self.assertEqual(model.confronto, confronto)
                self.assert_week(model)

        for name, evenings in SEEDED_WEEKS.items():
            with self.subTest(seeded=name):
                days = days_back(TODAY, evenings)
                self.seed_days(days)
                self.forget_answers()
                self.reopen()
                model = week_model(TODAY, days)
                self.assert_week(model)
                self.assert_bars(model)

    def assert_bars(self, model):
        """Seven bars labelled by day, an empty day without parts, each part
        as tall as its minutes on one scale for the week."""
        bars = self.run_script(READ_BARS)
        self.assertEqual([bar["label"] for bar in bars], [row[0] for row in model.rows])
        # Each day's free time written by its bar, for the eye.
        self.assertEqual([bar["value"] for bar in bars], [row[1] for row in model.rows])
        shares = model.bars()
        self.assertEqual([bar["empty"] for bar in bars], [kept is None for kept in shares])
        tallest = max(
            ((bar["studio"] + bar["creativita"], sum(kept)) for bar, kept in zip(bars, shares) if kept),
            key=lambda pair: pair[1],
            default=(0, 0),
        )
        scale = tallest[0] / tallest[1] if tallest[1] else 0
        for bar, kept in zip(bars, shares):
            if kept is None:
                self.assertEqual([bar["studio"], bar["creativita"]], [None, None], bar)
            else:
                for height, minutes in zip([bar["studio"], bar["creativita"]], kept):
                    self.assertIsNotNone(height, bar)
                    self.assertAlmostEqual(height, minutes * scale, delta=1.5, msg=f"{bar}, {kept}")
        if tallest[1]:
            self.assertGreater(tallest[0], 20, "the tallest day does not fill the bars' height")

    def test_a_day_of_the_diary_runs_from_four_to_four(self):
        monday, tuesday = TODAY, TODAY + datetime.timedelta(days=1)
        self.open(clock=evening_clock(monday))
        self.give_evening(EVENINGS["three hours"])
        self.wait_for_stored_row(row_of(monday, EVENINGS["three hours"]))
        # Three minutes to four on Tuesday is still Monday night.
        self.reopen(clock=evening_clock(tuesday, "03:59"))
        self.give_evening(EVENINGS["the example"])
        self.wait_for_stored_row(row_of(monday, EVENINGS["the example"]))
        self.assertEqual(self.stored_rows(), [row_of(monday, EVENINGS["the example"])])
        self.assert_week(week_model(monday, {monday: EVENINGS["the example"]}))
        # At four Tuesday begins: a row of its own, Monday's left as it was.
        self.reopen(clock=evening_clock(tuesday, "04:00"))
        self.assert_week(week_model(tuesday, {monday: EVENINGS["the example"]}))
        self.give_evening(EVENINGS["a long day"])
        self.wait_for_stored_row(row_of(tuesday, EVENINGS["a long day"]))
        self.assertEqual(
            self.stored_rows(),
            [row_of(monday, EVENINGS["the example"]), row_of(tuesday, EVENINGS["a long day"])],
        )
        self.assert_week(
            week_model(tuesday, {monday: EVENINGS["the example"], tuesday: EVENINGS["a long day"]})
        )

    def test_four_hundred_days_kept_and_the_oldest_goes_for_the_next(self):
        names = list(EVENINGS)
        days = {
            TODAY - datetime.timedelta(days=back): EVENINGS[names[back % len(names)]]
            for back in range(1, 401)
        }
        self.open()
        self.seed_days(days)
        self.reopen(clock=evening_clock(TODAY))
        self.assert_week(week_model(TODAY, days))
        self.give_evening(EVENINGS["the example"])
        self.wait_for_stored_row(row_of(TODAY, EVENINGS["the example"]))
        rows = self.stored_rows()
        self.assertEqual(len(rows), 400)
        self.assertEqual(
            rows,
            [row_of(day, days[day]) for day in sorted(days)[1:]]
            + [row_of(TODAY, EVENINGS["the example"])],
        )
        self.assert_week(week_model(TODAY, {**days, TODAY: EVENINGS["the example"]}))


class diary_switch(diary_case):
    def test_switch_off_forgets_after_the_confirmation_and_keeps_nothing_new(self):
        days = days_back(TODAY, {1: "the example", 3: "a long day", 9: "three hours"})
        self.open(clock=evening_clock(TODAY))
        self.assertTrue(self.switch_on(), "the switch is off with no diary")
        self.assertEqual(
            self.run_script(
                "return document.querySelector('label[for=diario-tieni]').textContent.trim();"
            ),
            SWITCH_LABEL,
        )
        self.seed_days(days)
        self.reopen()
        self.assertTrue(self.switch_on())
        self.give_evening(EVENINGS["three hours"])
        days[TODAY] = EVENINGS["three hours"]
        self.wait_for_stored_row(row_of(TODAY, days[TODAY]))
        kept = self.stored()
        self.assert_week(week_model(TODAY, days))

        with self.subTest("dismissed"):
            self.assertEqual(self.flip_switch(False), [CONFIRM])
            self.wait_until(self.switch_on, "waiting for the switch to be on again")
            self.assertEqual(self.stored(), kept)
            self.assert_week(week_model(TODAY, days))
            self.reopen()
            self.assertTrue(self.switch_on())
            self.assert_week(week_model(TODAY, days))

        with self.subTest("accepted"):
            self.assertEqual(self.flip_switch(True), [CONFIRM])
            self.wait_for_diary_message(SWITCHED_OFF)
            self.assertFalse(self.switch_on())
            self.assertEqual(self.stored_diary(), (True, []))
            self.assert_week(week_model(TODAY, {}))
            # Nothing new is kept, this day or the next, nor after a reload.
            self.replace_keys("pasti", "45")
            self.wait_for_lines(page_test.lines_of("2h 15m", "1h 30m", "0h 46m"))
            self.reopen()
            self.assertFalse(self.switch_on())
            self.reopen(clock=evening_clock(TODAY + datetime.timedelta(days=1)))
            self.assertFalse(self.switch_on())
            self.give_evening(EVENINGS["the example"])
            self.assertEqual(self.stored_diary(), (True, []))
            self.assert_week(week_model(TODAY + datetime.timedelta(days=1), {}))

        with self.subTest("on again"):
            self.assertEqual(self.flip_switch(True), [])
            self.wait_for_diary_message(SWITCHED_ON)
            self.assertTrue(self.switch_on())
            # Today's figures at once.
            tomorrow = TODAY + datetime.timedelta(days=1)
            self.wait_for_stored_row(row_of(tomorrow, EVENINGS["the example"]))
            self.assertEqual(self.stored_diary(), (False, [row_of(tomorrow, EVENINGS["the example"])]))
            self.reopen()
            self.assertTrue(self.switch_on())
            self.assert_week(week_model(tomorrow, {tomorrow: EVENINGS["the example"]}))

    def test_start_again_takes_out_todays_evening_alone(self):
        days = days_back(TODAY, {2: "past midnight"})
        self.open(clock=evening_clock(TODAY))
        self.seed_days(days)
        kept = self.stored()
        self.reopen()
        self.give_evening(EVENINGS["the example"])
        self.wait_for_stored_row(row_of(TODAY, EVENINGS["the example"]))
        self.assert_week(week_model(TODAY, {**days, TODAY: EVENINGS["the example"]}))
        self.engine.click("#ricomincia")
        self.wait_until(lambda: self.field_values() == [""] * 3, "waiting for empty fields")
        self.assertEqual(self.result_lines(), [])
        self.wait_until(lambda: self.stored() == kept, lambda: f"waiting for {kept!r}, with {self.stored()!r}")
        self.assert_week(week_model(TODAY, days))
        self.reopen()
        self.assertEqual(self.stored(), kept)
        self.assert_week(week_model(TODAY, days))


# The week the file cases export and import: this week and the one before.
FILE_DAYS = days_back(
    TODAY,
    {0: "the example", 1: "a long day", 3: "meals beyond bedtime", 5: "past midnight",
     6: "an hour and a minute", 8: "three hours", 12: "home at ten to seven"},
)
FILE_HOLIDAYS = {TODAY - datetime.timedelta(days=1), TODAY - datetime.timedelta(days=8)}
FILE_ROWS = [row_of(day, FILE_DAYS[day], day in FILE_HOLIDAYS) for day in sorted(FILE_DAYS)]


def with_holiday_written(rows, yes, no):
    return [
        row.replace(",sì,", f",{yes},", 1).replace(",no,", f",{no},", 1) for row in rows
    ]


def imported(days, recomputed=0):
    """The import's message: the days taken, and the rows whose figures the
    page worked out again."""
    told = f"Diario importato: {days} {'giorno' if days == 1 else 'giorni'}."
    if recomputed:
        told += f" {recomputed} {'riga' if recomputed == 1 else 'righe'}: cifre ricalcolate dagli orari."
    return told


def spreadsheet_rows(date_format, holiday_words, clock, separator, end=""):
    """FILE_DAYS as a spreadsheet writes them: its date format, its words
    for the holiday, its times (from "HH:MM"), its separator, and what it
    puts at each line's end."""
    rows = []
    for day in sorted(FILE_DAYS):
        kept = FILE_DAYS[day]
        values = [day.strftime(date_format), holiday_words[day in FILE_HOLIDAYS],
                  clock(kept.inizio), clock(kept.dormire), str(kept.pasti)]
        rows.append(separator.join(values + [str(figure) for figure in kept.figures]) + end)
    return rows


def seconds(clock):
    return f"{clock}:00"


def no_leading_zero(clock):
    return clock[1:] if clock.startswith("0") else clock


# LibreOffice Calc's Italian filter: ";" between values and at each line's
# end, times as "18:30:00", dates day first; in UTF-8 or Windows-1252.
CALC_HEADER = "Data;Festivo;Inizio;Dormire;Pasti;Libero;Passioni_studio;Creativita;"
CALC_ROWS = spreadsheet_rows("%d/%m/%Y", {True: "sì", False: "no"}, seconds, ";", ";")
CALC_FILE = "".join(line + "\r\n" for line in [CALC_HEADER] + CALC_ROWS)
# pandas, df.to_csv(index=False): "," and line feeds alone, no quotes.
PANDAS_FILE = "".join(line + "\n" for line in [HEADER] + FILE_ROWS)
ANSWERS = HEADER.split(",")[:5]

# What a person's spreadsheet, or their own hand, may make of the export:
# each reads to the export's days, with the message it gives.
ACCEPTED_FILES = {
    "a byte order mark": ("\ufeff" + csv_file(FILE_ROWS), imported(7)),
    "line feeds alone, as pandas writes": (PANDAS_FILE, imported(7)),
    "semicolons, as an Italian spreadsheet saves": (csv_file(FILE_ROWS).replace(",", ";"), imported(7)),
    "Calc in Italian": (CALC_FILE, imported(7)),
    "Calc in Windows-1252, years of two digits": (
        "".join(
            line + "\r\n"
            for line in [CALC_HEADER.upper()]
            + spreadsheet_rows("%d/%m/%y", {True: "SÌ", False: "NO"}, no_leading_zero, ";", ";")
        ).encode("cp1252"),
        imported(7),
    ),
    "Calc in Windows-1252, dashes and lower case": (
        "".join(
            line + "\r\n"
            for line in [HEADER]
            + spreadsheet_rows("%d-%m-%Y", {True: "sì", False: "no"}, seconds, ",")
        ).encode("cp1252"),
        imported(7),
    ),
    "rows of separators alone": (
        "".join(line + "\r\n" for line in [";;;;;;;;", CALC_HEADER] + CALC_ROWS[:3] + [";;;;;;;;"]
                + CALC_ROWS[3:] + [";;;;;;;;"]),
        imported(7),
    ),
    "si and no": (csv_file(with_holiday_written(FILE_ROWS, "si", "no")), imported(7)),
    "SI": (csv_file(with_holiday_written(FILE_ROWS, "SI", "NO")), imported(7)),
    "1 and 2": (csv_file(with_holiday_written(FILE_ROWS, "1", "2")), imported(7)),
    "blanks and quotes around values": (
        csv_file([", ".join(f' "{value}" ' for value in row.split(",")) for row in FILE_ROWS]),
        imported(7),
    ),
    "empty lines": (csv_file(FILE_ROWS[:2] + [""] + FILE_ROWS[2:] + ["", ""]), imported(7)),
    # The answers are the truth: figures changed by hand, left empty or left
    # out are worked out again from them.
    "figures changed by hand": (
        csv_file(
            [FILE_ROWS[0].rsplit(",", 3)[0] + ",1,2,3"]
            + [FILE_ROWS[1].rsplit(",", 3)[0] + ",,,"]
            + [FILE_ROWS[2].rsplit(",", 1)[0]]
            + FILE_ROWS[3:]
        ),
        imported(7, 3),
    ),
    "the answers alone": (
        "".join(",".join(row.split(",")[:5]) + "\n" for row in [HEADER] + FILE_ROWS),
        imported(7, 7),
    ),
}
GOOD_ROW = row_of(TODAY - datetime.timedelta(days=20), EVENINGS["the example"])
# Rows that do not read, each after a good one the diary does not hold: the
# message, which names the line and the column.
UNCHANGED = " Il diario non è cambiato."
DATE_SHAPE = "colonna data: scrivi una data come 22/03/2027." + UNCHANGED
START = "colonna inizio: scrivi un orario come 18:30." + UNCHANGED
BEDTIME = "colonna dormire: scrivi un orario come 23:00." + UNCHANGED
MEALS = "colonna pasti: scrivi i minuti dei pasti, da 0 a 1440." + UNCHANGED
REFUSED_ROWS = {
    "no such day": ("2027-02-29,no,18:30,23:00,75,195,130,66",
                    "Riga 3, colonna data: questo giorno non c'è nel calendario." + UNCHANGED),
    "no such month": ("2027-13-01,no,18:30,23:00,75,195,130,66",
                      "Riga 3, colonna data: questo giorno non c'è nel calendario." + UNCHANGED),
    "a date of mixed separators": ("2027-03/01,no,18:30,23:00,75,195,130,66", "Riga 3, " + DATE_SHAPE),
    "a date in words": ("1 marzo 2027,no,18:30,23:00,75,195,130,66", "Riga 3, " + DATE_SHAPE),
    "tomorrow": (
        "23/03/2027,no,18:30,23:00,75,195,130,66",
        "Riga 3, colonna data: il diario tiene i giorni fino a oggi."
        + UNCHANGED,
    ),
    "a time past 24:00": ("2027-03-01,no,18:30,25:00,75,195,130,66", "Riga 3, " + BEDTIME),
    "a start that is no time": ("2027-03-01,no,diciotto,23:00,75,195,130,66", "Riga 3, " + START),
    "seconds other than none": ("2027-03-01,no,18:30:15,23:00,75,195,130,66", "Riga 3, " + START),
    "meals over a day": ("2027-03-01,no,18:30,23:00,1441,0,0,0", "Riga 3, " + MEALS),
    "a holiday that is neither": (
        "2027-03-01,forse,18:30,23:00,75,195,130,66",
        "Riga 3, colonna festivo: scrivi sì o no." + UNCHANGED,
    ),
    "an answer missing": ("2027-03-01,no,18:30,23:00", "Riga 3, " + MEALS),
    "a value too many": (
        "2027-03-01,no,18:30,23:00,75,195,130,66,1",
        "Riga 3: ha più valori delle colonne dell'intestazione." + UNCHANGED,
    ),
    "after an empty line": ("\n2027-03-01,no,18:30,23:00,75,195,130,66,1",
                            "Riga 4: ha più valori delle colonne dell'intestazione." + UNCHANGED),
    "the good row's date again": (
        GOOD_ROW.replace("2027-03-02", "02/03/27"),
        "Righe 2 e 3, colonna data: lo stesso giorno due volte." + UNCHANGED,
    ),
}
NOT_DIARIES = {
    "another table": "nome,cognome\r\nMario,Rossi\r\n",
    "the rows without their header": "".join(row + "\r\n" for row in FILE_ROWS),
    "an empty file": "",
    "a picture": b"\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR",
}


class diary_files(diary_case):
    def test_export_then_import_into_an_empty_profile_gives_the_same_week(self):
        self.open(clock=evening_clock(TODAY))
        # An empty diary exports its header alone.
        names, content = self.export()
        self.assertEqual([names, bytes(content).decode("utf-8")], [[EXPORT_NAME], csv_file([])])
        self.wait_for_diary_message("Diario esportato: 0 giorni.")
        self.seed_days(FILE_DAYS, FILE_HOLIDAYS)
        self.reopen()
        model = week_model(TODAY, FILE_DAYS)
        self.assert_week(model)
        names, content = self.export()
        self.assertEqual(names, [EXPORT_NAME])
        content = bytes(content)
        self.assertFalse(content.startswith(b"\xef\xbb\xbf"), "the export starts with a BOM")
        self.assertEqual(content.decode("utf-8"), csv_file(FILE_ROWS))
        self.wait_for_diary_message(f"Diario esportato: {len(FILE_ROWS)} giorni.")

        # Another origin: another profile, with nothing kept; left before
        # its server stops, as every test's page.
        self.server = site_server()
        self.addCleanup(self.server.close)
        self.addCleanup(self.engine.goto, "about:blank")
        self.open(clock=evening_clock(TODAY))
        self.assertIsNone(self.stored())
        self.assert_week(week_model(TODAY, {}))
        self.assertEqual(
            self.import_file(content), f"Diario importato: {len(FILE_ROWS)} giorni."
        )
        self.assert_week(model)
        self.assertEqual(self.stored_diary(), (False, FILE_ROWS))
        self.assertEqual(self.attribute("diario-importa", "type"), "file")
        self.assertEqual(self.run_script("return document.getElementById('diario-importa').value;"), "")
        self.reopen()
        self.assert_week(model)

    def test_every_form_a_spreadsheet_saves_is_read(self):
        self.open(clock=evening_clock(TODAY))
        for name, (content, told) in ACCEPTED_FILES.items():
            with self.subTest(name):
                self.seed(None)
                self.reopen()
                self.assertEqual(self.import_file(content), told)
                self.assertEqual(self.stored_rows(), FILE_ROWS)
                self.assert_week(week_model(TODAY, FILE_DAYS))
                # The diary the page holds exports as the export itself.
                self.assertEqual(bytes(self.export()[1]).decode("utf-8"), csv_file(FILE_ROWS))

    def test_import_merges_by_date_the_files_row_winning(self):
        kept = days_back(TODAY, {4: "three hours", 3: "a long day"})
        self.open(clock=evening_clock(TODAY))
        self.seed_days(kept)
        self.reopen()
        for name, (file_days, told) in {
            "two days, one of them kept": (
                days_back(TODAY, {3: "the example", 2: "past midnight"}),
                "Diario importato: 2 giorni.",
            ),
            "one day": (days_back(TODAY, {0: "a minute"}), "Diario importato: 1 giorno."),
        }.items():
            with self.subTest(name):
                self.assertEqual(
                    self.import_file(csv_file([row_of(day, file_days[day]) for day in sorted(file_days)])),
                    told,
                )
                kept.update(file_days)
                self.assertEqual(self.stored_rows(), [row_of(day, kept[day]) for day in sorted(kept)])
                self.assert_week(week_model(TODAY, kept))

    def test_import_keeps_at_most_four_hundred_days(self):
        days = {
            TODAY - datetime.timedelta(days=back): EVENINGS["three hours"] for back in range(1, 400)
        }
        self.open(clock=evening_clock(TODAY))
        self.seed_days(days)
        self.reopen()
        added = days_back(TODAY, {0: "the example", 500: "a minute"})
        self.import_file(csv_file([row_of(day, added[day]) for day in sorted(added)]))
        days.update(added)
        self.assertEqual(self.stored_rows(), [row_of(day, days[day]) for day in sorted(days)[-400:]])

    def test_refused_file_or_row_changes_nothing_and_says_where(self):
        self.open(clock=evening_clock(TODAY))
        self.seed_days(FILE_DAYS, FILE_HOLIDAYS)
        self.reopen()
        kept = self.stored()
        model = week_model(TODAY, FILE_DAYS)
        cases = {
            name: (content, NOT_A_DIARY) for name, content in NOT_DIARIES.items()
        } | {
            name: (csv_file([GOOD_ROW, row]), message) for name, (row, message) in REFUSED_ROWS.items()
        }
        far_down = [
            row_of(TODAY - datetime.timedelta(days=back), EVENINGS["a minute"]) for back in range(30, 60)
        ]
        far_down[17] = far_down[17].replace(",22:01,", ",22:61,")
        cases["a row far down"] = (csv_file(far_down), "Riga 19, " + BEDTIME)
        cases["Calc in Italian, a time with its seconds"] = (
            CALC_FILE.replace(CALC_ROWS[-1], CALC_ROWS[-1].replace(":00;", ":30;", 1)),
            f"Riga {len(CALC_ROWS) + 1}, " + START,
        )
        for name, (content, message) in cases.items():
            with self.subTest(name):
                self.assertEqual(self.import_file(content), message)
                self.assertEqual(self.stored(), kept)
                self.assert_week(model)
                self.assertEqual(
                    self.run_script("return document.getElementById('diario-importa').value;"), ""
                )
                # Nor the diary the page holds, which it would save next.
                self.assertEqual(bytes(self.export()[1]).decode("utf-8"), csv_file(FILE_ROWS))

    def test_import_refused_while_the_diary_is_off(self):
        self.open(clock=evening_clock(TODAY))
        self.seed(stored_value([], off=True))
        self.reopen()
        self.assertFalse(self.switch_on())
        self.assertEqual(self.import_file(csv_file(FILE_ROWS)), SWITCHED_OFF_IMPORT)
        self.assertEqual(self.stored_diary(), (True, []))
        self.assert_week(week_model(TODAY, {}))


# Storage that refuses, switched on by a flag in the tab's session so that
# the script, which stays for the browser's session, changes nothing for the
# other cases: full (setItem throws a quota error) or missing (localStorage
# throws on access).
FULL_STORAGE = (
    "const keep = Storage.prototype.setItem;"
    "Storage.prototype.setItem = function (key, value) {"
    " if (this === window.localStorage) {"
    "  throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); }"
    " return keep.call(this, key, value); };"
)
MISSING_STORAGE = (
    "Object.defineProperty(window, 'localStorage', {get() {"
    " throw new DOMException('no storage here', 'SecurityError'); }});"
)
STORAGE_FLAG = "tempo_libero.prova_spazio"
# about:blank has no storage of its own to ask.
REFUSING_STORAGE = (
    "const refusing = (() => { try {"
    f" return sessionStorage.getItem('{STORAGE_FLAG}'); }} catch {{ return null; }} }})();"
    f"if (refusing === 'pieno') {{ {FULL_STORAGE} }}"
    f"if (refusing === 'assente') {{ {MISSING_STORAGE} }}"
)
# Stored values that are not a diary this page reads: left untouched.
UNREADABLE_VALUES = {
    "not a diary": "qualcosa d'altro",
    "a later version": "tempo_libero diario 2\n" + HEADER + "\n" + FILE_ROWS[0] + "\n",
    "no version line": HEADER + "\n" + FILE_ROWS[0] + "\n",
    "JSON": '{"versione":1,"giorni":[]}',
}


class diary_storage(diary_case):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        try:
            cls.engine.init_script(REFUSING_STORAGE)
            cls.refused_from_the_start = True
        except engines.not_in_this_engine:
            cls.refused_from_the_start = False

    def open_refusing(self, kind):
        self.set_clock(evening_clock(TODAY))
        self.run_script("sessionStorage.setItem(arguments[0], arguments[1]);", STORAGE_FLAG, kind)
        self.open(clock=None)
        if not self.refused_from_the_start:
            if kind == "assente":
                self.skipTest(f"{page_test.ENGINE}: storage goes missing only before the page starts")
            # Refused from before the first write: this engine runs no
            # script before the page's own.
            self.run_script(FULL_STORAGE)
        self.run_script(LISTEN_TO_MESSAGES)

    def messages(self):
        return self.run_script("return window.diary_messages;")

    def test_full_storage_keeps_the_days_says_so_once_and_the_page_works(self):
        days = days_back(TODAY, {1: "the example", 2: "a long day"})
        self.seed_days(days)
        kept = self.stored()
        self.open_refusing("pieno")
        self.assert_week(week_model(TODAY, days))
        self.give_evening(EVENINGS["three hours"])
        self.wait_for_diary_message(FULL)
        days[TODAY] = EVENINGS["three hours"]
        self.assert_week(week_model(TODAY, days))
        self.give_evening(EVENINGS["home at ten to seven"])
        days[TODAY] = EVENINGS["home at ten to seven"]
        self.assert_week(week_model(TODAY, days))
        self.assertEqual(self.messages(), [FULL])
        self.assertEqual(self.stored(), kept)
        with self.subTest("no error in the console"), self.in_this_engine():
            self.assertEqual(self.engine.errors(), [])
        self.open(clock=None)
        self.assertEqual(self.stored(), kept)
        del days[TODAY]
        self.assert_week(week_model(TODAY, days))

    def test_missing_storage_keeps_the_days_of_this_visit(self):
        self.open_refusing("assente")
        self.give_evening(EVENINGS["three hours"])
        self.wait_for_diary_message(NO_STORAGE)
        self.assert_week(week_model(TODAY, {TODAY: EVENINGS["three hours"]}))
        self.give_evening(EVENINGS["the example"])
        self.assert_week(week_model(TODAY, {TODAY: EVENINGS["the example"]}))
        self.assertEqual(self.messages(), [NO_STORAGE])
        self.assertEqual(self.engine.errors(), [])

    def test_value_that_is_no_diary_is_left_untouched(self):
        self.open(clock=evening_clock(TODAY))
        for name, value in UNREADABLE_VALUES.items():
            with self.subTest(name):
                self.seed(value)
                self.forget_answers()
                self.reopen()
                self.wait_for_diary_message(UNREADABLE)
                self.assert_week(week_model(TODAY, {}))
                self.give_evening(EVENINGS["the example"])
                self.assertEqual(self.stored(), value)
                self.reopen()
                self.wait_for_diary_message(UNREADABLE)
                self.assertEqual(self.stored(), value)
                # An import is the person's choice to start a diary here.
                self.assertEqual(
                    self.import_file(csv_file(FILE_ROWS)),
                    f"Diario importato: {len(FILE_ROWS)} giorni.",
                )
                self.assertEqual(self.stored_rows(), FILE_ROWS)

    def test_lines_that_do_not_read_are_passed_over_and_the_rest_kept(self):
        good = days_back(TODAY, {1: "the example", 3: "a long day", 9: "three hours"})
        rows = [row_of(day, good[day]) for day in sorted(good)]
        value = stored_value(
            rows[:1]
            + [
                "2027-03-14,no,18:30,25:00,75,195,130,66",
                "qualcosa",
                "2027-02-30,no,18:30,23:00,75,195,130,66",
            ]
            + rows[1:]
        )
        self.open(clock=evening_clock(TODAY))
        self.seed(value)
        self.reopen()
        self.wait_for_diary_message(PART_UNREADABLE)
        self.assert_week(week_model(TODAY, good))
        self.give_evening(EVENINGS["a minute"])
        good[TODAY] = EVENINGS["a minute"]
        self.wait_for_stored_row(row_of(TODAY, good[TODAY]))
        for row in rows:
            self.assertIn(row, self.stored_rows())
        self.assert_week(week_model(TODAY, good))


class diary_update(diary_case):
    def test_days_kept_by_this_version_are_shown_by_the_next(self):
        new_version = page_test.VERSION + ".1"
        second_site = page_test.offline.second_site(self, new_version)
        days = days_back(TODAY, {2: "a long day"})
        # Seeded before the first load, which the new worker then claims,
        # with no reload to race it.
        self.seed_days(days)
        self.open(clock=evening_clock(TODAY))
        self.wait_for_worker()
        self.give_evening(EVENINGS["the example"])
        days[TODAY] = EVENINGS["the example"]
        self.wait_for_stored_row(row_of(TODAY, days[TODAY]))
        first_caches = self.cache_names()

        self.server.stop()
        self.server.serve(second_site)
        self.server.start()
        self.open(clock=evening_clock(TODAY))
        self.wait_for_new_worker(first_caches[0])
        self.open(clock=evening_clock(TODAY))
        self.assertEqual(self.text("versione").strip(), f"versione {new_version}")
        self.assert_week(week_model(TODAY, days))
        self.assertEqual(self.diary_message(), "")


# A week with a bit of everything for how it looks: an empty day, a day of
# no free time, the longest day, and the week before; today's evening the
# example's, kept already, as a link's answers are not.
VIEW_TODAY = datetime.date.fromisoformat(page_test.ORDINARY_EVENING[:10])
VIEW_DAYS = days_back(
    VIEW_TODAY,
    {0: "the example", 1: "a long day", 2: "meals beyond bedtime", 3: "the example", 4: "past midnight",
     6: "an hour and a minute", 9: "three hours"},
)


class diary_view(phone_case, diary_case):
    maxDiff = None
    violations = page_view_test.axe.violations

    def open_week(self):
        self.seed_days(VIEW_DAYS)
        self.open(page_test.EXAMPLE)
        self.wait_for_lines(page_test.EXAMPLE_LINES)
        self.wait_until(
            lambda: self.week()["rows"][-1][1] == "3h 15m", "waiting for today in the week"
        )

    def show_week(self, name):
        self.run_script("document.getElementById('settimana').scrollIntoView({block: 'start'});")
        print(self.screenshot(name), file=sys.stderr)

    def test_axe_finds_nothing_in_the_week_light_or_dark(self):
        for scheme in ["light", "dark"]:
            with self.subTest(scheme), self.color_scheme(scheme):
                self.open_week()
                self.show_week(f"diario-settimana-{scheme}")
                self.assertEqual(self.violations(), [])
                hidden = self.run_script(
                    "const table = document.querySelector('#settimana table');"
                    "const section = document.getElementById('settimana');"
                    "return {bars: document.getElementById('settimana-barre').getAttribute('aria-hidden'),"
                    " title: document.getElementById(section.getAttribute('aria-labelledby'))"
                    "  .textContent.trim(),"
                    " table_hidden: table.closest('[aria-hidden=true], [hidden]') !== null"
                    "  || getComputedStyle(table).display === 'none'"
                    "  || getComputedStyle(table).visibility === 'hidden'};"
                )
                self.assertEqual(
                    hidden, {"bars": "true", "title": "La settimana", "table_hidden": False}
                )

    def test_week_fits_a_phone_with_no_sideways_scroll(self):
        for name, font_size in {"360x640": None, "360x640, 200% text": "32px"}.items():
            with self.subTest(name):
                self.seed_days(VIEW_DAYS)
                self.open_phone(360, 640, page_test.EXAMPLE)
                if font_size:
                    self.in_phone("doc.documentElement.style.fontSize = arguments[0];", font_size)
                seen = self.in_phone(
                    "doc.getElementById('settimana').scrollIntoView({block: 'start'});"
                    "await settle(0);"
                    "const width = doc.documentElement.clientWidth;"
                    # What is seen, not what a box of one pixel clips for screen readers.
                    "const clipped = (node) => { for (; node; node = node.parentElement) {"
                    " const style = frame.getComputedStyle(node);"
                    " if (style.clip !== 'auto' && style.position === 'absolute') { return true; }"
                    " if (node.getBoundingClientRect().width <= 1 && style.overflow === 'hidden') {"
                    "  return true; } } return false; };"
                    "const outside = Array.from(doc.querySelectorAll('#settimana *'))"
                    " .filter((node) => { const box = node.getBoundingClientRect();"
                    "  return box.width > 1 && !clipped(node)"
                    "   && (box.left < -0.5 || box.right > width + 0.5); })"
                    " .map((node) => node.id || node.className || node.tagName);"
                    # A word of the bars' labels or the week's sentences on more than one line,
                    # a figure's hours and minutes as one word.
                    "const words = (node, pattern) => Array.from(node.textContent.matchAll(pattern),"
                    " (word) => { const range = doc.createRange();"
                    "  range.setStart(node, word.index); range.setEnd(node, word.index + word[0].length);"
                    "  return {word: word[0], range}; });"
                    "const broken = [];"
                    "for (const id of ['settimana-barre', 'settimana-totale', 'settimana-media',"
                    " 'settimana-confronto']) {"
                    " const walk = doc.createTreeWalker(doc.getElementById(id), NodeFilter.SHOW_TEXT);"
                    " for (let node = walk.nextNode(); node; node = walk.nextNode()) {"
                    "  for (const {word, range} of words(node, /\\d+h\\s\\d+m|\\S+/g)) {"
                    "   const tops = new Set(Array.from(range.getClientRects(), (box) => Math.round(box.top)));"
                    "   if (tops.size > 1) { broken.push(word); } } } }"
                    # Two days' labels, or two bars' values, side by side at least a
                    # word's space apart, so that "dom" and "lun" never read as one word.
                    "const crowded = ['#settimana-barre > div > span:last-child',"
                    " '#settimana-barre .barra-valore'].flatMap((kind) => {"
                    " const labels = Array.from(doc.querySelectorAll(kind)).flatMap((label) => {"
                    "  const at = Array.prototype.indexOf.call(label.parentElement.parentElement.children,"
                    "   label.parentElement);"
                    "  const room = parseFloat(frame.getComputedStyle(label).fontSize) / 4;"
                    "  return label.firstChild === null ? [] : words(label.firstChild, /\\S+/g).map("
                    "   ({word, range}) => { const box = range.getBoundingClientRect();"
                    "   return {at, word, top: Math.round(box.top), left: box.left, right: box.right, room};"
                    "  }); });"
                    " return labels.flatMap((one) => labels"
                    "  .filter((other) => other.at === one.at + 1 && other.top === one.top"
                    "   && other.left - one.right < one.room)"
                    "  .map((other) => `${one.word} ${other.word}`)); });"
                    "return {sideways: doc.documentElement.scrollWidth > width, outside, broken, crowded,"
                    " today: doc.querySelector('#settimana tbody tr:last-child').cells[1].textContent};"
                )
                self.phone_screenshot("diario-settimana-360x640" + ("-testo" if font_size else ""))
                self.assertEqual(
                    seen,
                    {"sideways": False, "outside": [], "broken": [], "crowded": [], "today": "3h 15m"},
                )

    def test_bar_parts_stand_out_from_each_other_and_from_the_page(self):
        for scheme in ["light", "dark"]:
            with self.subTest(scheme), self.color_scheme(scheme):
                self.open_week()
                colours = self.run_script(
                    page_view_test.READ_BEHIND
                    + "const paint = (node) => { const style = getComputedStyle(node);"
                    " const filled = colour(style.backgroundColor);"
                    " return filled[3] === 255 ? filled : colour(style.fill); };"
                    "const bars = document.getElementById('settimana-barre');"
                    "return {page: behind(bars),"
                    " studio: Array.from(bars.querySelectorAll('.studio'), paint),"
                    " creativita: Array.from(bars.querySelectorAll('.creativita'), paint)};"
                )
                self.assertTrue(colours["studio"] and colours["creativita"], colours)
                for name, first, second in [
                    ("study on the page", colours["studio"], [colours["page"]]),
                    ("creativity on the page", colours["creativita"], [colours["page"]]),
                    ("study beside creativity", colours["studio"], colours["creativita"]),
                ]:
                    for one in first:
                        for other in second:
                            ratio = page_view_test.contrast(one, other)
                            self.assertGreaterEqual(
                                ratio, 3, f"{name}: {one} on {other}, {ratio:.2f}:1"
                            )


if __name__ == "__main__":
    if len(sys.argv) > 1 and sys.argv[1] in engines.NAMES:
        page_test.ENGINE = sys.argv.pop(1)
    unittest.main()
