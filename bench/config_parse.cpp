// Cost of taking in the full default configuration of a local deployment: the JSON text
// parsed, the eleven records read from it, and both together, with the allocations each
// iteration makes.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "AllocationCounter.h"
#include "backend/ConfigManager.h"
#include "devserver/webservice/DefaultConfig.h"

namespace {

// Binary mode keeps the bytes as they are, so the size used for the throughput is the file's own.
std::string ConfigText() {
    std::ifstream in(devserver::DefaultConfigPath(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads the allocation counter outside the timed loop and divides by the iterations: 5000
// allocations over 100 iterations show as 50. The counter is global, so allocations of other
// threads count too, while what a benchmark prepares before calling this does not.
template <class F>
void Measure(benchmark::State& state, F&& body) {
    int64_t before = static_cast<int64_t>(bench::Allocations());
    for (auto _ : state)
        body();
    int64_t made = static_cast<int64_t>(bench::Allocations()) - before;
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
}

void BM_ParseConfigText(benchmark::State& state) {
    const std::string text = ConfigText();
    Measure(state, [&] {
        auto json = krvo::Json::parse(text);
        benchmark::DoNotOptimize(json);
    });
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseConfigText);

void BM_ReadConfigRecords(benchmark::State& state) {
    // Parsed once before the loop, so only reading the records is timed.
    const krvo::Json json = krvo::Json::parse(ConfigText());
    Measure(state, [&] {
        auto records = krvo::ConfigManager::ReadRecords(json);
        benchmark::DoNotOptimize(records);
    });
}
BENCHMARK(BM_ReadConfigRecords);

void BM_ConfigTextToRecords(benchmark::State& state) {
    const std::string text = ConfigText();
    Measure(state, [&] {
        // The temporary Json dies at the end of this statement, so freeing it is part of the
        // measured time.
        auto records = krvo::ConfigManager::ReadRecords(krvo::Json::parse(text));
        benchmark::DoNotOptimize(records);
    });
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ConfigTextToRecords);

}  // namespace
