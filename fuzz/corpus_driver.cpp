// Runs a fuzz target's entry point once on each file named on the command line, without
// libFuzzer: the fuzz corpora run in a plain build with any compiler. Options (arguments that
// start with '-', as libFuzzer takes them) are ignored. A failing input aborts, as under
// libFuzzer; a file that cannot be read is an error.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    int ran = 0;
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-')
            continue;
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        ++ran;
    }
    std::printf("%d inputs ran clean\n", ran);
    return 0;
}
