"""Debian's Chromium, headless, as the page's tests and bench/web start it.

As root it needs --no-sandbox; the other switches keep it from reaching
for the network on its own, which a closed machine refuses."""

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


def start(profile, width=1024, height=768, chromium="/usr/bin/chromium",
          chromedriver="/usr/bin/chromedriver", capabilities=None, arguments=None):
    options = webdriver.ChromeOptions()
    options.binary_location = chromium
    for argument in [
        "--headless",
        "--no-sandbox",
        "--disable-gpu",
        "--disable-quic",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        f"--user-data-dir={profile}",
        f"--window-size={width},{height}",
        *(arguments or []),
    ]:
        options.add_argument(argument)
    for name, value in (capabilities or {}).items():
        options.set_capability(name, value)
    return webdriver.Chrome(options=options, service=Service(chromedriver))
