// The core's loader: the WebAssembly travels inside the page, each byte
// plus 3 one character of the string the build writes in (site/page_html.mjs
// says why 3), since a page opened from disk may fetch no .wasm file, and
// the page's policy then needs to allow no fetch. It is read, compiled and
// instantiated at once, in the page's own start, so that the figures are
// written before the page is first drawn. The core asks the page for nothing but a word when its
// memory grows, and its C library for an exit it never takes.
"use strict";

// The string's characters back into bytes, at the speed of the browser's
// own code rather than of a loop of charCodeAt that runs once, unoptimised:
// TextEncoder writes the string as UTF-8, where a character from 128 to 255
// takes two bytes, and this module folds each such pair back into one, in
// place, and takes the 3 away again. It is the text below, assembled by
// binaryen's wasm-as, small enough to compile on the page's thread in any
// browser:
//   (module
//     (import "a" "m" (memory 1))
//     (func (export "f") (param $n i32) (result i32)
//       (local $i i32) (local $o i32) (local $b i32)
//       (block $done
//         (loop $next
//           (br_if $done (i32.ge_u (local.get $i) (local.get $n)))
//           (local.set $b (i32.load8_u (local.get $i)))
//           (if (i32.ge_u (local.get $b) (i32.const 128))
//             (then
//               (local.set $i (i32.add (local.get $i) (i32.const 1)))
//               (local.set $b (i32.or (i32.shl (local.get $b) (i32.const 6))
//                                     (i32.and (i32.load8_u (local.get $i)) (i32.const 63))))))
//           (i32.store8 (local.get $o) (i32.sub (local.get $b) (i32.const 3)))
//           (local.set $o (i32.add (local.get $o) (i32.const 1)))
//           (local.set $i (i32.add (local.get $i) (i32.const 1)))
//           (br $next)))
//       (local.get $o)))
const fold_module = [
    0, 97, 115, 109, 1, 0, 0, 0, 1, 6, 1, 96, 1, 127, 1, 127, 2, 8, 1, 1, 97, 1, 109, 2, 0, 1, 3, 2, 1, 0, 7, 5, 1, 1,
    102, 0, 0, 10, 87, 1, 85, 1, 3, 127, 2, 64, 3, 64, 32, 1, 32, 0, 79, 13, 1, 32, 1, 45, 0, 0, 33, 3, 32, 3, 65, 128,
    1, 79, 4, 64, 32, 1, 65, 1, 106, 33, 1, 32, 3, 65, 6, 116, 32, 1, 45, 0, 0, 65, 63, 113, 114, 33, 3, 11, 32, 2, 32,
    3, 65, 3, 107, 58, 0, 0, 32, 2, 65, 1, 106, 33, 2, 32, 1, 65, 1, 106, 33, 1, 12, 0, 11, 0, 11, 32, 2, 11,
];

function wasm_bytes(text) {
    const memory = new WebAssembly.Memory({ initial: Math.ceil((2 * text.length) / 65536) || 1 });
    const written = new TextEncoder().encodeInto(text, new Uint8Array(memory.buffer)).written;
    const fold = new WebAssembly.Instance(new WebAssembly.Module(new Uint8Array(fold_module)), { a: { m: memory } });
    return new Uint8Array(memory.buffer, 0, fold.exports.f(written));
}

function create_tempo_core() {
    const bytes = wasm_bytes("@tempo_core_wasm@");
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
            size_of: (text) => encoder.encode(text).length,
            write_text: (text, address, room) => {
                const heap = new Uint8Array(exports.memory.buffer);
                const written = encoder.encodeInto(text, heap.subarray(address, address + room - 1)).written;
                heap[address + written] = 0;
            },
            put_bytes: (bytes, address) => new Uint8Array(exports.memory.buffer).set(bytes, address),
            read_text: (address) => {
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
