// Stand-alone fuzz driver for compilers without libFuzzer: runs the target on every seed file,
// then on random mutations of them (flips, inserts, deletes, splices) for a fixed count.
//   fuzz_<name> SEED_DIR [ITERATIONS] [RANDOM_SEED]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

// Feeds the linked-in target each seed file unchanged, then mutated copies of randomly picked
// seeds. A failure shows as the target ending the process, so the closing count prints only when
// every call has returned. The generator starts from a fixed default, so runs differ only through
// the arguments, the seed files or the order the directory lists them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SEED_DIR [ITERATIONS] [RANDOM_SEED]\n", argv[0]);
        return 2;
    }
    // atol gives 0 for text that is not a number, and then only the seeds run.
    const long iterations = argc > 2 ? std::atol(argv[2]) : 1000;
    std::mt19937 rng(argc > 3 ? static_cast<unsigned>(std::atol(argv[3])) : 1u);
    std::vector<std::vector<uint8_t>> seeds;
    for (const auto& e : std::filesystem::directory_iterator(argv[1])) {
        std::ifstream in(e.path(), std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // One empty input keeps the modulo by seeds.size() below from dividing by zero.
    if (seeds.empty()) seeds.push_back({});
    for (const auto& s : seeds) LLVMFuzzerTestOneInput(s.data(), s.size());
    for (long i = 0; i < iterations; ++i) {
        // A copy, so edits never pile up in the seeds.
        std::vector<uint8_t> d = seeds[rng() % seeds.size()];
        const int edits = 1 + static_cast<int>(rng() % 8);
        for (int k = 0; k < edits; ++k) {
            // Always an existing index, or 0 when empty, so inserts go before a byte and never
            // append to non-empty data.
            const size_t at = d.empty() ? 0 : rng() % d.size();
            switch (rng() % 4) {
                case 0:
                    if (!d.empty()) d[at] = static_cast<uint8_t>(rng());
                    break;
                case 1:
                    d.insert(d.begin() + static_cast<long>(at), static_cast<uint8_t>("{}[]\",:01-.e#/ a"[rng() % 16]));
                    break;
                case 2:
                    if (!d.empty()) d.erase(d.begin() + static_cast<long>(at));
                    break;
                case 3: {
                    const auto& other = seeds[rng() % seeds.size()];
                    if (other.empty()) break;
                    // from is below the size, so the modulus is at least 1. With 10 bytes and from
                    // 7, len is 1 to 3 and the splice ends by byte 10.
                    const size_t from = rng() % other.size(),
                                 len = 1 + rng() % std::min<size_t>(32, other.size() - from);
                    d.insert(d.begin() + static_cast<long>(at), other.begin() + static_cast<long>(from),
                             other.begin() + static_cast<long>(from + len));
                }
            }
        }
        LLVMFuzzerTestOneInput(d.data(), d.size());
    }
    std::printf("%ld inputs, no crash\n", iterations + static_cast<long>(seeds.size()));
    return 0;
}
