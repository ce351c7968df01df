// The WebAssembly's bytes as the page carries them, one character each in a
// string: written by web/page_html.cmake from bytes that hold every value and
// each sequence it escapes, then read back as the page's parser and script
// read them. Usage: node wasm_string_test.mjs CMAKE PAGE_HTML_CMAKE WORK_DIR
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import assert from "node:assert/strict";

const [cmake, page_html, work] = process.argv.slice(2);
mkdirSync(work, { recursive: true });

const every_byte = Array.from({ length: 256 }, (_, code) => code);
// A NUL before a digit, and before the last byte; texts that would end the
// script or hide it in a comment; escapes that follow one another.
const sequences = ["\0" + "7", "\0" + "0", "</script>", "<!--", "\\\\\"\r\n", "\u00ff\u0080"];
const bytes = Uint8Array.from([
    ...every_byte,
    ...sequences.flatMap((text) => Array.from(text, (letter) => letter.charCodeAt(0))),
    0,
]);
const file = (name, text) => {
    const path = join(work, name);
    writeFileSync(path, text);
    return path;
};
const output = join(work, "index.html");
execFileSync(cmake, [
    `-Dtemplate=${file("template.html", "<script>@core_text@</script>\n")}`,
    `-Dstyle=${file("style.css", "")}`,
    `-Dcore=${file("core.js", 'const text="@tempo_core_wasm@";')}`,
    `-Dwasm=${file("core.wasm", bytes)}`,
    `-Dapp=${file("app.js", "")}`,
    "-Dversion=0",
    `-Doutput=${output}`,
    "-P",
    page_html,
]);

const page = readFileSync(output, "utf8");
const script = page.slice("<script>".length, page.lastIndexOf("</script>"));
// What an HTML parser would change or stop at inside a script.
for (const forbidden of ["\0", "\r", "</", "<!--"]) {
    assert.equal(script.includes(forbidden), false, `the script holds ${JSON.stringify(forbidden)}`);
}
const text = new Function(`"use strict"; ${script}; return text;`)();
assert.deepEqual(Uint8Array.from(text, (letter) => letter.charCodeAt(0)), bytes);
