// The core's loader: the WebAssembly travels inside the page, each byte
// one character of the string the build writes in, since a page opened
// from disk may fetch no .wasm file, and the page's policy then needs to
// allow no fetch. It is read, compiled and instantiated at once, in the
// page's own start, so that the figures are written before the page is
// first drawn. The core asks the page for nothing but a word when its
// memory grows, and its C library for an exit it never takes.
"use strict";

function create_tempo_core() {
    const text = "@tempo_core_wasm@";
    const bytes = new Uint8Array(text.length);
    for (let at = 0; at < text.length; at += 1) {
        bytes[at] = text.charCodeAt(at);
    }
    const imports = {
        env: { emscripten_notify_memory_growth() {} },
        wasi_snapshot_preview1: {
            proc_exit(status) {
                throw new Error(`the core ended (${status})`);
            },
        },
    };
    const encoder = new TextEncoder();
    const decoder = new TextDecoder();
    // The page's calls: each export by its C name with "_" before it, and
    // the texts in and out in UTF-8. The memory may have grown since the
    // last call, so each call looks at it anew.
    const started = (instance) => {
        const { exports } = instance;
        exports._initialize();
        const core = {
            lengthBytesUTF8: (string) => encoder.encode(string).length,
            stringToUTF8: (string, address, room) => {
                const heap = new Uint8Array(exports.memory.buffer);
                const written = encoder.encodeInto(string, heap.subarray(address, address + room - 1)).written;
                heap[address + written] = 0;
            },
            UTF8ToString: (address) => {
                const heap = new Uint8Array(exports.memory.buffer);
                return decoder.decode(heap.subarray(address, heap.indexOf(0, address)));
            },
        };
        for (const name of Object.keys(exports)) {
            core[`_${name}`] = exports[name];
        }
        return core;
    };
    let instance;
    try {
        instance = new WebAssembly.Instance(new WebAssembly.Module(bytes), imports);
    } catch (refused) {
        // Older Chromium, and some Android web views, compile no more than
        // 4 KB on the page's thread: there the figures come a moment later.
        if (refused instanceof RangeError) {
            return WebAssembly.instantiate(bytes, imports).then((result) => started(result.instance));
        }
        return Promise.reject(refused);
    }
    return Promise.resolve(started(instance));
}
