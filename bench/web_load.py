"""Times the page to its first figures against a blank page's load, both
served alike from a local server (bench/web_server.py), in headless
Chromium with no cache and no service worker. Run by bench/web:
web_load.py SITE WORK RUNS."""

import os
import shutil
import statistics
import sys
import tempfile

from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "web", "tests"))
sys.path.insert(0, os.path.dirname(__file__))
import headless_chromium  # noqa: E402
import web_server  # noqa: E402

ratio_goal = 1.3
site, work, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])

# The site and a blank page beside it, served alike.
served = os.path.join(work, "served")
shutil.rmtree(served, ignore_errors=True)
shutil.copytree(site, served)
with open(os.path.join(served, "blank.html"), "w", encoding="utf-8") as blank:
    blank.write('<!doctype html><html lang="it"><meta charset="utf-8"><title>-</title></html>\n')


server = web_server.site_server(served)
origin = server.origin

profile = tempfile.mkdtemp(prefix="tempo_libero_bench.")
browser = headless_chromium.start(profile)
browser.execute_cdp_cmd("Network.enable", {})
browser.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
browser.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
# The moment the figures first appear, measured from the navigation's start.
browser.execute_cdp_cmd(
    "Page.addScriptToEvaluateOnNewDocument",
    {
        "source": "new MutationObserver((changes, observer) => {"
        " const results = document.getElementById('risultati');"
        " if (results && results.textContent) {"
        "  window.first_figures = performance.now(); observer.disconnect(); }"
        "}).observe(document, {subtree: true, childList: true, characterData: true});"
    },
)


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
