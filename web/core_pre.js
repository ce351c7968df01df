// The core's WebAssembly travels inside this script. Hidden from the
// loader, fetch() gives way to decoding those bytes in place: a fetch of
// a data: address takes longer than the decoding, and the page's policy
// then needs to allow no fetch of one.
var fetch;
