// Cost of taking in the full default configuration of a local deployment: the JSON text
// parsed, the eleven records read from it, and both together, with the allocations each
// iteration makes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <new>
#include <sstream>
#include <string>

#include "backend/ConfigManager.h"
#include "devserver/webservice/DefaultConfig.h"

namespace {

std::atomic<int64_t> g_allocations{0};

std::string ConfigText() {
    std::ifstream in(devserver::DefaultConfigPath(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

template <class F>
void Measure(benchmark::State& state, F&& body) {
    int64_t before = g_allocations.load(std::memory_order_relaxed);
    for (auto _ : state)
        body();
    int64_t made = g_allocations.load(std::memory_order_relaxed) - before;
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
        auto records = krvo::ConfigManager::ReadRecords(krvo::Json::parse(text));
        benchmark::DoNotOptimize(records);
    });
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ConfigTextToRecords);

}  // namespace

// Counting replacements of the global allocation functions. Not inlined: GCC would otherwise
// pair the inlined free with the library's new and warn of a mismatch.
__attribute__((noinline)) void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
