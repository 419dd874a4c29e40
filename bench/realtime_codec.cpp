// Encoding and decoding a typical game message: a round end with score records, results and
// the four seats' remaining cards. Reports bytes and heap allocations per operation.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/realtime/ParamCodec.h"

namespace {

using platform::ParamArray;
using platform::ParamCodec;
using platform::ParamObject;

ParamObject RoundEnd() {
    ParamArray records;
    for (int i = 0; i < 4; ++i) {
        records.AddLongArray({13000, -3000, -5000, -5000});
    }
    ParamArray seats;
    const char* hands[4][3] = {{"3S", "4H", "KD"}, {"2H", "2D", "AS"}, {}, {"9C", "TC", "JC"}};
    for (int seat = 0; seat < 4; ++seat) {
        std::vector<std::string> cards;
        for (const char* card : hands[seat]) {
            if (card != nullptr) {
                cards.emplace_back(card);
            }
        }
        seats.AddParamObject(ParamObject()
                                 .PutInt("p", seat)
                                 .PutUtfStringArray("c", std::move(cards))
                                 .PutUtfStringArray("dc", {}));
    }
    ParamObject message;
    message.PutParamArray("c", std::move(records))
        .PutIntArray("r", {0, 1, 1, 2})
        .PutParamArray("o", std::move(seats))
        .PutLong("chip", (int64_t{1} << 53) + 1);
    return message;
}

void BM_EncodeRoundEnd(benchmark::State& state) {
    const ParamObject message = RoundEnd();
    std::vector<uint8_t> out;
    out.reserve(1024);
    const size_t before = bench::Allocations();
    for (auto _ : state) {
        out.clear();
        ParamCodec::EncodeTo(message, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(out.size());
    state.counters["allocs/op"] = benchmark::Counter(
        static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size()));
}
BENCHMARK(BM_EncodeRoundEnd);

void BM_DecodeRoundEnd(benchmark::State& state) {
    const std::vector<uint8_t> bytes = ParamCodec::Encode(RoundEnd());
    const size_t before = bench::Allocations();
    for (auto _ : state) {
        platform::ParamDecodeResult decoded = ParamCodec::Decode(bytes);
        benchmark::DoNotOptimize(decoded.object);
    }
    state.counters["allocs/op"] = benchmark::Counter(
        static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeRoundEnd);

void BM_BuildRoundEnd(benchmark::State& state) {
    for (auto _ : state) {
        ParamObject message = RoundEnd();
        benchmark::DoNotOptimize(message);
    }
}
BENCHMARK(BM_BuildRoundEnd);

}  // namespace
