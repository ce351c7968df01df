"""Times the page to its first figures against a blank page's load, both
served alike from a local server (bench/web_server.py), in headless
Chromium with no cache and no service worker. Run by bench/web:
web_load.py SITE WORK RUNS."""

import os
import shutil
import statistics
import sys

from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.dirname(__file__))
import first_figures as common  # noqa: E402

ratio_goal = 1.3
site, work, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])

server = common.serve_beside_blank(site, os.path.join(work, "served"))
origin = server.origin
browser, profile = common.start_browser()


def blank_load():
    browser.get(f"{origin}/blank.html")
    return browser.execute_script(
        "return performance.getEntriesByType('navigation')[0].loadEventEnd"
    )


def first_figures():
    browser.get(f"{origin}/index.html?inizio=18:30&dormire=23&pasti=1:15&festivo=2")
    WebDriverWait(browser, 10).until(
        lambda _: browser.execute_script("return window.first_figures !== undefined")
    )
    return browser.execute_script("return window.first_figures")


try:
    blank_load()
    first_figures()
    blanks, pages = [], []
    for _ in range(runs):
        blanks.append(blank_load())
        pages.append(first_figures())
finally:
    browser.quit()
    server.stop()
    shutil.rmtree(profile, ignore_errors=True)

blank = statistics.median(blanks)
page = statistics.median(pages)
ratio = page / blank
print(f"blank page, load event:        {blank:7.1f} ms (median of {runs})")
print(f"page with answers, first figures: {page:7.1f} ms (median of {runs})")
print(f"ratio {ratio:.2f}, goal at most {ratio_goal}")
# 3, not 1, so that a missed goal is told apart from a failure.
sys.exit(0 if ratio <= ratio_goal else 3)
