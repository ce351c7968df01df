// Firefox for the page's tests: Debian's firefox-esr driven over WebDriver
// BiDi by puppeteer-core, which Python cannot call. The test starts this
// script and sends it one JSON request a line on standard input; each gets
// one JSON answer a line on standard output, {id, value} or {id, error}.
// Arguments: a JSON object {dark, width, height}.
import { createRequire } from "node:module";
import { createInterface } from "node:readline";

// puppeteer-core as web/package-lock.json pins it, in web/node_modules.
const require = createRequire(new URL("../../web/package.json", import.meta.url));
const puppeteer = require("puppeteer-core");

const settings = JSON.parse(process.argv[2] ?? "{}");
// A dark system, as far as pages can tell; the BiDi protocol has no
// emulation of the colour scheme.
const dark_preferences = settings.dark ? { "ui.systemUsesDarkTheme": 1 } : {};

const browser = await puppeteer.launch({
    browser: "firefox",
    executablePath: process.env.TEMPO_LIBERO_FIREFOX ?? "/usr/bin/firefox-esr",
    headless: true,
    extraPrefsFirefox: {
        ...dark_preferences,
        // Scroll bars over the page, as on a phone, not beside it.
        "ui.useOverlayScrollbars": 1,
        // A closed machine: nothing of Firefox's own reaches for the network.
        "app.update.enabled": false,
        "network.captive-portal-service.enabled": false,
        "network.connectivity-service.enabled": false,
    },
});
const page = await browser.newPage();
await page.setViewport({ width: settings.width ?? 1024, height: settings.height ?? 768 });

// What the page reported as errors since it was opened.
let errors = [];
page.on("pageerror", (error) => errors.push(String(error)));
page.on("console", (message) => {
    if (message.type() === "error") {
        errors.push(message.text());
    }
});

const operations = {
    async goto({ url }) {
        errors = [];
        // With the server stopped only the worker answers: a failed load
        // shows in what the page then holds, not here.
        try {
            await page.goto(url, { waitUntil: "load", timeout: 15000 });
        } catch (error) {
            return String(error);
        }
        return null;
    },
    async reload() {
        errors = [];
        try {
            await page.reload({ waitUntil: "load", timeout: 15000 });
        } catch (error) {
            return String(error);
        }
        return null;
    },
    evaluate({ expression }) {
        return page.evaluate(expression);
    },
    async type({ selector, text }) {
        await page.focus(selector);
        await page.keyboard.type(text);
    },
    async press({ key }) {
        await page.keyboard.press(key);
    },
    async click({ selector }) {
        await page.click(selector);
    },
    // A file chosen in a file field, as the browser's own chooser gives it.
    async choose_file({ selector, path }) {
        await (await page.$(selector)).uploadFile(path);
    },
    async viewport({ width, height }) {
        await page.setViewport({ width, height });
    },
    async screenshot({ path }) {
        await page.screenshot({ path });
    },
    errors() {
        return errors;
    },
    async init_script({ source }) {
        await page.evaluateOnNewDocument(source);
    },
    // Whether an element with this exact accessible name is in the page:
    // puppeteer asks the browser's own accessibility tree.
    async has_accessible_name({ name }) {
        const found = await page.$$(`::-p-aria(${JSON.stringify(name)})`);
        const ids = await Promise.all(found.map((handle) => handle.evaluate((node) => node.id)));
        return ids;
    },
};

async function answer(line) {
    const request = JSON.parse(line);
    try {
        const value = await operations[request.op](request);
        return { id: request.id, value: value ?? null };
    } catch (error) {
        return { id: request.id, error: String(error && error.stack ? error.stack : error) };
    }
}

process.stdout.write(JSON.stringify({ ready: true }) + "\n");
// Until "close", or the end of the input if the test ended first: the
// browser goes either way.
const lines = createInterface({ input: process.stdin });
let closing = null;
for await (const line of lines) {
    if (line.trim() === "") {
        continue;
    }
    const request = JSON.parse(line);
    if (request.op === "close") {
        closing = request.id;
        break;
    }
    process.stdout.write(JSON.stringify(await answer(line)) + "\n");
}
await browser.close();
if (closing !== null) {
    process.stdout.write(JSON.stringify({ id: closing, value: null }) + "\n");
}
process.exit(0);
