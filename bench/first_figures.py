"""What bench/web's timings share: the site copied beside a blank page of
its origin and served as bench/web_server.py serves it, and headless
Chromium with no cache and no service worker, where the moment the
figures first appear, from the navigation's start, is
window.first_figures."""

import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "web"))
sys.path.insert(0, os.path.dirname(__file__))
import headless_chromium  # noqa: E402
import web_server  # noqa: E402


def serve_beside_blank(site, folder):
    """The site in folder, with blank.html beside it, served."""
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(site, folder)
    with open(os.path.join(folder, "blank.html"), "w", encoding="utf-8") as blank:
        blank.write('<!doctype html><html lang="it"><meta charset="utf-8"><title>-</title></html>\n')
    return web_server.site_server(folder)


def start_browser():
    """Chromium and its profile folder, to remove once it has quit."""
    profile = tempfile.mkdtemp(prefix="tempo_libero_bench.")
    browser = headless_chromium.start(profile)
    browser.execute_cdp_cmd("Network.enable", {})
    browser.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
    browser.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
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
    return browser, profile
