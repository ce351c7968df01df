"""The offline page as a package installs it, opened as its menu entry opens
it: by its path in the data folder, from disk, in Chromium and Firefox. It
shows the figures of the times in its address, keeps the answers for the
next time it is opened, and asks nothing of any server.

    python3 tests/installed_page_test.py ROOT [ENGINE...]

ROOT is a package unpacked (dpkg-deb -x PACKAGE ROOT); the engines are
chromium and firefox unless named. The browsers are driven by the page
tests/web/engines.py, which needs the npm modules of web/
(npm ci --prefix web) for Firefox.
"""

import json
import os
import shlex
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "web"))
import engines  # noqa: E402

ENTRY = "usr/share/applications/tempo_libero_pagina.desktop"
ANSWERS = "inizio=18:30&dormire=23:00&pasti=1:15&festivo=2"
FREE_TIME = "Tempo libero: 3h 15m"


def entry_field(path, key):
    with open(path, encoding="utf-8") as entry:
        for line in entry:
            if line.startswith(key + "="):
                return line[len(key) + 1 :].rstrip("\n")
    return None


class installed_page(unittest.TestCase):
    root = None
    engine_names = ["chromium", "firefox"]

    def installed_index(self):
        """The page the menu entry opens, found under ROOT."""
        entry = os.path.join(self.root, ENTRY)
        self.assertTrue(os.path.isfile(entry), f"no menu entry at {entry}")
        command = shlex.split(entry_field(entry, "Exec"))
        self.assertEqual(len(command), 2, command)
        self.assertEqual(command[0], "xdg-open")
        self.assertTrue(os.path.isabs(command[1]), command[1])
        index = os.path.join(self.root, command[1].lstrip("/"))
        self.assertTrue(os.path.isfile(index), f"the entry opens {command[1]}, which is not in the package")
        return index

    def wait_for_free_time(self, engine):
        seen = None
        end = time.monotonic() + 20
        while time.monotonic() < end:
            seen = engine.run(
                "const results = document.getElementById('risultati');"
                "return results === null ? null : results.textContent;"
            )
            if seen and FREE_TIME in seen:
                return
            time.sleep(0.1)
        self.fail(f"{engine.name}: waiting for '{FREE_TIME}' in #risultati, which shows {seen!r}")

    def addresses(self, engine):
        return engine.run(
            "return performance.getEntriesByType('navigation')"
            ".concat(performance.getEntriesByType('resource')).map((entry) => entry.name);"
        )

    def test_figures_kept_answers_and_no_request(self):
        index = self.installed_index()
        address = "file://" + index
        for name in self.engine_names:
            with self.subTest(engine=name):
                engine = engines.start(name)
                try:
                    if name == "chromium":
                        engine.devtools("Network.enable", {})
                    engine.goto(f"{address}?{ANSWERS}")
                    self.wait_for_free_time(engine)
                    seen = self.addresses(engine)
                    # Opened again as the menu opens it, with no times in
                    # the address: the answers the page kept.
                    engine.goto(address)
                    self.wait_for_free_time(engine)
                    seen += self.addresses(engine)
                    if name == "chromium":
                        # Chromium's own log of the page's requests, those
                        # the browser makes on its behalf included.
                        logged = []
                        for entry in engine.browser.get_log("performance"):
                            message = json.loads(entry["message"])["message"]
                            if message["method"] == "Network.requestWillBeSent":
                                params = message["params"]
                                if params.get("documentURL", "").startswith("file://"):
                                    logged.append(params["request"]["url"])
                        self.assertTrue(any(url.startswith(address) for url in logged), logged)
                        seen += logged
                    # Firefox names the navigation of a file "document".
                    self.assertEqual([url for url in seen if ":" in url and not url.startswith("file://")], [])
                    self.assertEqual(engine.errors(), [])
                finally:
                    engine.quit()


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    installed_page.root = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 2:
        installed_page.engine_names = sys.argv[2:]
    unittest.main(argv=[sys.argv[0], "-v"])
