"""Times the page to its first figures with 400 days kept in its diary
against the same page with an empty diary, in turns, in headless Chromium
with no cache and no service worker, the site served as bench/web_server.py
serves it: the diary's cost must not grow with the days it keeps. Run by
bench/web: web_diary.py SITE WORK RUNS."""

import datetime
import os
import shutil
import statistics
import sys

from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.dirname(__file__))
import first_figures as common  # noqa: E402

ratio_goal = 1.1
days_kept = 400
site, work, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])

diary_key = "tempo_libero.diario"
answers_key = "tempo_libero.risposte"
clock_key = "tempo_libero.orologio"
today = datetime.date(2027, 3, 22)
# Evenings with the figures the core gives them, in minutes, as the diary
# keeps them; one of them with no free time.
evenings = [
    "18:30,23:00,75,195,130,66",
    "18:00,21:00,0,180,120,60",
    "20:00,01:00,30,270,180,90",
    "22:00,23:00,90,0,0,0",
    "07:45,22:15,170,700,466,234",
]
# The storage key as the page writes it: its version, then the export's
# CSV, one row a day, oldest first, up to yesterday.
full_diary = "".join(
    line + "\n"
    for line in ["tempo_libero diario 1", "data,festivo,inizio,dormire,pasti,libero,passioni_studio,creativita"]
    + [
        f"{today - datetime.timedelta(days=back)},no,{evenings[back % len(evenings)]}"
        for back in range(days_kept, 0, -1)
    ]
)

server = common.serve_beside_blank(site, os.path.join(work, "diary-served"))
origin = server.origin
browser, profile = common.start_browser()


def first_figures(diary):
    """One load to the first figures, the diary seeded (None: no diary)."""
    browser.get(f"{origin}/blank.html")
    browser.execute_script(
        "localStorage.removeItem(arguments[1]);"
        "if (arguments[3] === null) { localStorage.removeItem(arguments[0]); }"
        " else { localStorage.setItem(arguments[0], arguments[3]); }"
        "sessionStorage.setItem(arguments[2], arguments[4]);",
        diary_key,
        answers_key,
        clock_key,
        diary,
        f"{today}T21:00",
    )
    browser.get(f"{origin}/index.html?inizio=18:30&dormire=23&pasti=1:15&festivo=2")
    WebDriverWait(browser, 10).until(
        lambda _: browser.execute_script("return window.first_figures !== undefined")
    )
    return browser.execute_script("return window.first_figures")


def days_shown():
    """The days of the week with figures, once the page has drawn it."""
    WebDriverWait(browser, 10).until(
        lambda _: browser.execute_script("return document.querySelector('#settimana tbody') !== null")
    )
    return browser.execute_script(
        "return Array.from(document.querySelectorAll('#settimana tbody tr'),"
        " (row) => row.cells[1].textContent.trim()).filter((text) => text !== '').length;"
    )


try:
    first_figures(None)
    first_figures(full_diary)
    # The six days before today come from the seeded diary, today from the address.
    shown = days_shown()
    if shown != 7:
        print(f"the page shows {shown} days of the seeded week, not 7", file=sys.stderr)
        sys.exit(1)
    empty, full = [], []
    for _ in range(runs):
        empty.append(first_figures(None))
        full.append(first_figures(full_diary))
finally:
    browser.quit()
    server.stop()
    shutil.rmtree(profile, ignore_errors=True)

empty_median = statistics.median(empty)
full_median = statistics.median(full)
ratio = full_median / empty_median
print(f"first figures, empty diary:      {empty_median:7.1f} ms (median of {runs})")
print(f"first figures, {days_kept} days kept:    {full_median:7.1f} ms (median of {runs})")
print(f"ratio {ratio:.2f}, goal at most {ratio_goal}")
# 3, not 1, so that a missed goal is told apart from a failure.
sys.exit(0 if ratio <= ratio_goal else 3)
