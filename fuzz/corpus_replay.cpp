// Runs the fuzz target once on each file named, and on each file of each
// directory named, for builds where libFuzzer is not available.
#include "fuzz_target.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

namespace {

std::vector<std::filesystem::path> inputs_named(int argc, char** argv)
{
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path name{argv[i]};
        if (!std::filesystem::is_directory(name)) {
            inputs.push_back(name);
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator{name}) {
            if (entry.is_regular_file()) {
                inputs.push_back(entry.path());
            }
        }
    }
    // Sorted, so that a failing run is the same on every machine.
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

bool read_file(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes)
{
    std::ifstream file{path, std::ios::binary};
    bytes.assign(std::istreambuf_iterator<char>{file}, std::istreambuf_iterator<char>{});
    return !file.bad() && file.is_open();
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::filesystem::path> inputs = inputs_named(argc, argv);
    // A wrong path must not pass as a corpus with nothing to replay.
    if (inputs.empty()) {
        std::cerr << "corpus_replay: no input to replay\n";
        return EXIT_FAILURE;
    }
    std::vector<std::uint8_t> bytes;
    for (const std::filesystem::path& input : inputs) {
        if (!read_file(input, bytes)) {
            std::cerr << "corpus_replay: cannot read " << input.string() << '\n';
            return EXIT_FAILURE;
        }
        // Flushed first, so that a failing input is the last one named.
        std::cout << "replaying " << input.string() << std::endl;
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::cout << "replayed " << inputs.size() << " inputs\n";
    return EXIT_SUCCESS;
}
