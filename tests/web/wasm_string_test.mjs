// The WebAssembly's bytes as the page carries them, one character each in a
// string: written by site/page_html.mjs from bytes that hold every value and
// each sequence it escapes, then read back as the page's parser and script
// read them, and the loader's reading of the string into bytes with them.
// Usage: node wasm_string_test.mjs PAGE_HTML_MJS CORE_LOADER WORK_DIR
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import assert from "node:assert/strict";

const [page_html, loader, work] = process.argv.slice(2);
mkdirSync(work, { recursive: true });

const every_byte = Array.from({ length: 256 }, (_, code) => code);
// The string holds each byte plus 3: the bytes of its characters.
const unshift = (code) => (code + 253) % 256;
const bytes_of = (text) => Array.from(text, (letter) => unshift(letter.charCodeAt(0)));
// In the string, a NUL before a digit, and as its last character; texts
// that would end the script or hide it in a comment; escapes that follow
// one another.
const sequences = ["\0" + "7", "\0" + "0", "</script>", "<!--", "\\\\\"\r\n", "\u00ff\u0080", "\0"];
const bytes = Uint8Array.from([...every_byte, ...sequences.flatMap(bytes_of)]);
const file = (name, text) => {
    const path = join(work, name);
    writeFileSync(path, text);
    return path;
};
const output = join(work, "index.html");
execFileSync(process.execPath, [
    page_html,
    file("template.html", "<script>@core_text@</script>\n"),
    file("style.css", ""),
    file("core.js", `const text="@tempo_core_wasm@";\n${readFileSync(loader, "utf8")}`),
    file("core.wasm", bytes),
    file("app.js", ""),
    "0",
    output,
]);

const page = readFileSync(output, "utf8");
const script = page.slice("<script>".length, page.lastIndexOf("</script>"));
// What an HTML parser would change or stop at inside a script.
for (const forbidden of ["\0", "\r", "</", "<!--"]) {
    assert.equal(script.includes(forbidden), false, `the script holds ${JSON.stringify(forbidden)}`);
}
const { text, wasm_bytes } = new Function(`"use strict"; ${script}; return { text, wasm_bytes };`)();
assert.deepEqual(Uint8Array.from(bytes_of(text)), bytes);
assert.deepEqual(wasm_bytes(text), bytes);

// The loader's reading across the pages of its memory, as a core grows,
// where each character takes two bytes of UTF-8 (the most its memory must
// hold), and of no bytes at all.
let seed = 1;
const long = Uint8Array.from({ length: 70000 }, () => {
    seed = (seed * 48271) % 2147483647;
    return 128 | (seed & 127);
});
assert.deepEqual(wasm_bytes(String.fromCharCode(...long)), Uint8Array.from(long, unshift));
assert.equal(wasm_bytes("").length, 0);
