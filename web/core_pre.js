// The core's WebAssembly travels inside the page, packed with gzip and
// written in base64 where the build puts it: a page opened from disk may
// fetch no .wasm file, and the page's policy then needs to allow no fetch.
// The browser unpacks and compiles it off the page's own work.
Module["instantiateWasm"] = (imports, receive_instance) => {
    const letters = atob("@tempo_core_wasm@");
    const packed = new Uint8Array(letters.length);
    for (let at = 0; at < letters.length; at += 1) {
        packed[at] = letters.charCodeAt(at);
    }
    new Response(new Blob([packed]).stream().pipeThrough(new DecompressionStream("gzip")))
        .arrayBuffer()
        .then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then((result) => receive_instance(result.instance));
    return {};
};
