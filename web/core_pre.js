// The core's WebAssembly travels inside the page, each byte one character
// of the string the build writes in: a page opened from disk may fetch no
// .wasm file, and the page's policy then needs to allow no fetch. It is
// read, compiled and instantiated at once, in the page's own start, so
// that the figures are written before the page is first drawn.
Module["instantiateWasm"] = (imports, receive_instance) => {
    const text = "@tempo_core_wasm@";
    const bytes = new Uint8Array(text.length);
    for (let at = 0; at < text.length; at += 1) {
        bytes[at] = text.charCodeAt(at);
    }
    // A browser that cannot run the core at all is told to the page, which
    // would otherwise wait for it for ever.
    const failed = () => dispatchEvent(new Event("tempo_core_failed"));
    let instance;
    try {
        instance = new WebAssembly.Instance(new WebAssembly.Module(bytes), imports);
    } catch (refused) {
        // Older Chromium, and some Android web views, compile no more than
        // 4 KB on the page's thread: there the figures come a moment later.
        if (refused instanceof RangeError) {
            WebAssembly.instantiate(bytes, imports).then(
                (result) => receive_instance(result.instance),
                failed,
            );
        } else {
            failed();
        }
        return {};
    }
    receive_instance(instance);
    return instance.exports;
};
