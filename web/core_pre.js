// The core's WebAssembly travels inside the page, packed with gzip and
// written in base64 where the build puts it: a page opened from disk may
// fetch no .wasm file, and the page's policy then needs to allow no fetch.
// The browser unpacks it and compiles it as it comes, off the page's own
// work; a browser without Uint8Array.fromBase64 decodes it here.
Module["instantiateWasm"] = (imports, receive_instance) => {
    const text = "@tempo_core_wasm@";
    let packed;
    if (Uint8Array.fromBase64) {
        packed = Uint8Array.fromBase64(text);
    } else {
        const letters = atob(text);
        packed = new Uint8Array(letters.length);
        for (let at = 0; at < letters.length; at += 1) {
            packed[at] = letters.charCodeAt(at);
        }
    }
    const unpacked = new Blob([packed]).stream().pipeThrough(new DecompressionStream("gzip"));
    WebAssembly.instantiateStreaming(
        new Response(unpacked, { headers: { "Content-Type": "application/wasm" } }),
        imports,
    ).then((result) => receive_instance(result.instance));
    return {};
};
