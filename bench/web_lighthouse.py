"""Lighthouse in mobile mode (its simulated slow 4G and 4x CPU throttle) on
the page opened with answers in its address, served from a local server
(bench/web_server.py), RUNS times; tells the medians. Run by bench/web:
web_lighthouse.py SITE WORK RUNS. Lighthouse is the version that
web/package-lock.json pins, run with Debian's Chromium."""

import json
import os
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
import web_server  # noqa: E402

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
lighthouse = os.path.join(root, "web", "node_modules", "lighthouse", "cli", "index.js")
site, work, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
blocking_goal = 50
performance_goal = 98
categories = ["performance", "accessibility", "best-practices", "seo"]
measures = [
    ("total-blocking-time", "total blocking time", "ms"),
    ("first-contentful-paint", "first contentful paint", "ms"),
    ("largest-contentful-paint", "largest contentful paint", "ms"),
    ("speed-index", "speed index", "ms"),
]

os.makedirs(work, exist_ok=True)
server = web_server.site_server(site)
reports = []
try:
    for run in range(runs):
        report = os.path.join(work, f"lighthouse-{run + 1}.json")
        subprocess.run(
            [
                "node",
                lighthouse,
                f"{server.origin}/index.html?inizio=18:30&dormire=23:00&pasti=1:15&festivo=2",
                "--form-factor=mobile",
                "--chrome-flags=--headless=new --no-sandbox",
                f"--only-categories={','.join(categories)}",
                "--output=json",
                f"--output-path={report}",
                "--quiet",
            ],
            env={**os.environ, "CHROME_PATH": os.environ.get("CHROME_PATH", "/usr/bin/chromium")},
            check=True,
        )
        with open(report, encoding="utf-8") as written:
            reports.append(json.load(written))
finally:
    server.stop()


def median(values):
    return statistics.median(values)


scores = {
    category: median(round(report["categories"][category]["score"] * 100) for report in reports)
    for category in categories
}
for audit, name, unit in measures:
    values = [report["audits"][audit]["numericValue"] for report in reports]
    print(f"lighthouse {name + ':':26} {median(values):7.0f} {unit} (median of {runs}; "
          f"{min(values):.0f} to {max(values):.0f})")
for category in categories:
    values = [round(report["categories"][category]["score"] * 100) for report in reports]
    print(f"lighthouse {category + ':':26} {scores[category]:7.0f} (median of {runs}; "
          f"{min(values)} to {max(values)})")
blocking = median(report["audits"]["total-blocking-time"]["numericValue"] for report in reports)
met = (
    blocking <= blocking_goal
    and scores["performance"] >= performance_goal
    and all(scores[category] == 100 for category in categories[1:])
)
print(f"goals: total blocking time at most {blocking_goal} ms, performance at least "
      f"{performance_goal}, the others 100: {'met' if met else 'missed'}")
# 3, not 1, so that a missed goal is told apart from a failure.
sys.exit(0 if met else 3)
