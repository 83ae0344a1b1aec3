// Loading and saving a data file of about 1 MB, next to a plain memcpy of the
// same number of bytes in the same run.
//
// The decoder is the plain portable one: at about 600 MB/s the shipped data
// file (about 14 KB) takes some 25 microseconds, which nobody waits for, so
// no vector code is worth its reading. The memcpy shows what the machine
// does in the same run. Load adds reading the file and splitting the lines
// into entries; Save adds the temporary file, fsync and rename that keep the
// old file whole, so the disk decides most of its time.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/encriptor.h"

namespace {

struct TSample {
    std::string Folder;
    std::string File;
    std::string Content;  // the enciphered file
    std::string Plain;    // the text it holds

    TSample() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zelbench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        Folder = pattern;
        File = Folder + "/Verra.dat";
        std::vector<std::string> lines{std::string(Encoding::Marker) + "=" + Encoding::Marker};
        std::size_t size = 0;
        // A quarter of a megabyte of entries gives a file of about 1 MB.
        for (int i = 0; size < 256 * 1024; ++i) {
            lines.push_back(std::to_string(9 + i % 92) + "_" + std::to_string(1 + i % 3) + "_" +
                            std::to_string(11 + i % 55) + "=12,13,23,22,Text of entry " + std::to_string(i));
            size += lines.back().size() + 2;
        }
        std::ofstream(File, std::ios::binary).flush();
        TEncriptor store(File, true);
        store.ReplaceLines(lines);
        store.Flush(true);
        std::ifstream in(File, std::ios::binary);
        Content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        for (const std::string& line : lines)
            Plain += line + "\r\n";
    }
    ~TSample() {
        std::error_code ec;
        std::filesystem::remove_all(Folder, ec);
    }
};

const TSample& Sample() {
    static const TSample sample;
    return sample;
}

void BM_Memcpy(benchmark::State& state) {
    const std::string& content = Sample().Content;
    std::string copy(content.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), content.data(), content.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * content.size());
}
BENCHMARK(BM_Memcpy);

// What Load does with the bytes it has read: copy them once (the memcpy the
// aim compares with) and decipher them where they lie.
void BM_Decipher(benchmark::State& state) {
    const std::string& content = Sample().Content;
    std::string buffer;
    buffer.reserve(content.size());
    for (auto _ : state) {
        buffer.assign(content);
        Encoding::DecipherFile(buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * content.size());
}
BENCHMARK(BM_Decipher);

void BM_JoinLines(benchmark::State& state) {
    const std::string& content = Sample().Content;
    for (auto _ : state) {
        std::string joined = Encoding::JoinLines(content);
        benchmark::DoNotOptimize(joined.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * content.size());
}
BENCHMARK(BM_JoinLines);

void BM_Encipher(benchmark::State& state) {
    const std::string& plain = Sample().Plain;
    for (auto _ : state) {
        std::string cipher = Encoding::Encipher(plain);
        benchmark::DoNotOptimize(cipher.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * plain.size() * 4);
}
BENCHMARK(BM_Encipher);

void BM_Load(benchmark::State& state) {
    const TSample& sample = Sample();
    for (auto _ : state) {
        TEncriptor store(sample.File, true);
        benchmark::DoNotOptimize(store.Lines().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * sample.Content.size());
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

void BM_Save(benchmark::State& state) {
    const TSample& sample = Sample();
    TEncriptor store(sample.File, true);
    for (auto _ : state)
        store.Flush(true);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * sample.Content.size());
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

}  // namespace
