// Writes the page: the template with its style and its two scripts inside,
// the core's loader, with the core's WebAssembly in a string, then the
// page's own script. The page's policy lets in these three and no other,
// by their digests.
// Usage: node page_html.mjs TEMPLATE STYLE CORE WASM APP VERSION OUTPUT
//
// Every text is read and written as bytes, one character each ("latin1"),
// so that the page holds the bytes of its parts whatever their encoding.
import { createHash } from "node:crypto";
import { readFileSync, writeFileSync } from "node:fs";

const fail = (message) => {
    console.error(`page_html.mjs: ${message}`);
    process.exit(1);
};
const parts = process.argv.slice(2);
if (parts.length !== 7) {
    fail("usage: node page_html.mjs TEMPLATE STYLE CORE WASM APP VERSION OUTPUT");
}
const [template, style_file, core_file, wasm_file, app_file, version, output] = parts;
const read = (path) => readFileSync(path, "latin1");

// Each byte of the WebAssembly plus 3, modulo 256, as one character, U+0000
// to U+00FF, of a JavaScript string between double quotes, in the page's
// UTF-8: gzip packs it almost as well as the bytes themselves, and the
// script reads it back at once. Escaped: what ends the string or the line,
// a NUL, which a page cannot hold, and "<", which could end the script or
// turn it into a comment. Plus 3, the commonest byte, 0, is a character
// that needs no escape, and fewer of the others do: the string is a tenth
// shorter, and the page some 100 bytes smaller after gzip.
const shift = 3;
const escapes = new Map([
    [0x0a, "\\n"],
    [0x0d, "\\r"],
    [0x22, '\\"'],
    [0x3c, "\\x3c"],
    [0x5c, "\\\\"],
]);
const characters = Array.from({ length: 256 }, (_, code) => {
    if (escapes.has(code)) {
        return escapes.get(code);
    }
    if (code < 0x80) {
        return String.fromCharCode(code);
    }
    // U+0080 to U+00FF in UTF-8, as the bytes that are this text's characters.
    return String.fromCharCode(0xc0 | (code >> 6), 0x80 | (code & 0x3f));
});
const is_digit = (code) => code >= 0x30 && code <= 0x39;
const bytes_to_string = (bytes) => {
    const shifted = Uint8Array.from(bytes, (code) => (code + shift) % 256);
    return Array.from(shifted, (code, at) => {
        if (code !== 0) {
            return characters[code];
        }
        // "\0" before a digit would read as an octal escape.
        return at + 1 < shifted.length && is_digit(shifted[at + 1]) ? "\\x00" : "\\0";
    }).join("");
};

// A text that would end its element early, or change how the parser reads
// it, cannot go inside the page.
const check_inline = (text, element) => {
    const lower = text.toLowerCase();
    for (const ending of [`</${element}`, "<!--"]) {
        if (lower.includes(ending)) {
            fail(`the page's ${element} holds "${ending}"`);
        }
    }
};

// A source for the page's policy: the text's SHA-256 digest in base64.
const policy_digest = (text) => `'sha256-${createHash("sha256").update(text, "latin1").digest("base64")}'`;

// The script and the style come packed, without comments; the page keeps
// no line end after them.
const strip = (text) => text.replace(/^[\t\n\v\f\r ]+|[\t\n\v\f\r ]+$/g, "");

const wasm_placeholder = "@tempo_core_wasm@";
let core_text = read(core_file);
if (!core_text.includes(`"${wasm_placeholder}"`)) {
    fail("the core's loader has no string for its WebAssembly");
}
core_text = core_text.split(wasm_placeholder).join(bytes_to_string(readFileSync(wasm_file)));
const app_text = strip(read(app_file));
const style = strip(read(style_file));
check_inline(core_text, "script");
check_inline(app_text, "script");
check_inline(style, "style");

// The template's comments are for its readers; each of its @name@ is one
// of these.
const values = new Map([
    ["core_digest", policy_digest(core_text)],
    ["app_digest", policy_digest(app_text)],
    ["style_digest", policy_digest(style)],
    ["style", style],
    ["core_text", core_text],
    ["app_text", app_text],
    ["version", version],
]);
const page = read(template)
    .replace(/<!--[^>]*-->\n/g, "")
    .replace(/@[A-Za-z0-9_/.+-]+@/g, (reference) => {
        const name = reference.slice(1, -1);
        if (!values.has(name)) {
            fail(`the template names ${reference}, which is none of the page's parts`);
        }
        return values.get(name);
    });
writeFileSync(output, page, "latin1");
