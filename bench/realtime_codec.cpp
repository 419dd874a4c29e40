// Encoding and decoding a typical game message: a round end with score records, results and
// the four seats' remaining cards. Reports bytes and heap allocations per operation, beside a
// hand-written copy of the same fields to and from the same bytes (the baseline); the ratio
// counter is the codec's time over the baseline's, both measured in this run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "platform/realtime/ParamCodec.h"

namespace {

using platform::ParamArray;
using platform::ParamCodec;
using platform::ParamObject;

// Compares ParamCodec with a hand-written encoder and decoder of one message, in time and heap
// allocations. This function builds the message as a ParamObject, and RoundEndPlain builds the
// same values as a struct for HandEncode and HandDecode. The two builders must change together,
// because BM_HandEncodeRoundEnd aborts when the outputs differ by a byte. The codec benchmarks run
// their own loop first, then SetRatio times the same work again and divides it by a baseline that
// is measured once per process.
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
            // Seat 2's row is all null pointers, so that seat gets an empty card array and the
            // message covers the zero-count case.
            if (card != nullptr) {
                cards.emplace_back(card);
            }
        }
        seats.AddParamObject(ParamObject()
                                 .PutInt("p", seat)
                                 .PutUtfStringArray("c", std::move(cards))
                                 .PutUtfStringArray("dc", {}));
    }
    // Members go in as c, r, o, chip, the order HandEncode writes them. The chip value, 2^53 + 1,
    // is one that a double cannot hold exactly.
    ParamObject message;
    message.PutParamArray("c", std::move(records))
        .PutIntArray("r", {0, 1, 1, 2})
        .PutParamArray("o", std::move(seats))
        .PutLong("chip", (int64_t{1} << 53) + 1);
    return message;
}

// The round end's fields as a plain struct, and a hand-written writer and checked reader of
// exactly its bytes.
struct RoundEndFields {
    struct Seat {
        int32_t p = 0;
        std::vector<std::string> cards;
        std::vector<std::string> dealt;
    };
    // The sizes are fixed at four, which lets the writer emit constant counts and the reader loop
    // without using the counts it reads.
    std::array<std::array<int64_t, 4>, 4> records{};
    std::array<int32_t, 4> results{};
    std::array<Seat, 4> seats;
    int64_t chip = 0;
};

RoundEndFields RoundEndPlain() {
    RoundEndFields fields;
    for (auto& record : fields.records) {
        record = {13000, -3000, -5000, -5000};
    }
    fields.results = {0, 1, 1, 2};
    fields.seats[0].cards = {"3S", "4H", "KD"};
    fields.seats[1].cards = {"2H", "2D", "AS"};
    fields.seats[3].cards = {"9C", "TC", "JC"};
    for (int seat = 0; seat < 4; ++seat) {
        fields.seats[static_cast<size_t>(seat)].p = seat;
    }
    fields.chip = (int64_t{1} << 53) + 1;
    return fields;
}

// Writes the most significant byte first and moves the cursor on: uint32_t 4 becomes 00 00 00 04.
// Callers pass unsigned types and must have room left, as nothing is checked here.
template <class U>
void Big(uint8_t*& at, U v) {
    for (int shift = (sizeof(U) - 1) * 8; shift >= 0; shift -= 8) {
        *at++ = static_cast<uint8_t>(v >> shift);
    }
}
// One length byte, the key's characters, then the value's type tag, so a key must stay under 256
// characters. Key "chip" with tag 5 gives 04 63 68 69 70 05.
void Key(uint8_t*& at, const char* key, uint8_t tag) {
    const size_t n = std::strlen(key);
    *at++ = static_cast<uint8_t>(n);
    std::memcpy(at, key, n);
    at += n;
    *at++ = tag;
}
// A four-byte count, then a four-byte length and the bare characters per string. Three
// two-character cards take 4 + 3 * (4 + 2) = 22 bytes.
void Strings(uint8_t*& at, const std::vector<std::string>& items) {
    Big(at, static_cast<uint32_t>(items.size()));
    for (const std::string& item : items) {
        Big(at, static_cast<uint32_t>(item.size()));
        std::memcpy(at, item.data(), item.size());
        at += item.size();
    }
}

void HandEncode(const RoundEndFields& f, std::vector<uint8_t>& out) {
    // Room for the unchecked writers below. These fields need 366 bytes; a message grown past 512
    // would need a larger figure here.
    out.resize(512);
    uint8_t* at = out.data();
    *at++ = 18;
    Big(at, uint32_t{4});
    Key(at, "c", 17);
    Big(at, uint32_t{4});
    for (const auto& record : f.records) {
        *at++ = 13;
        Big(at, uint32_t{4});
        for (int64_t v : record) {
            // The cast keeps the two's complement bits, so -3000 ends in F4 48 and comes back
            // negative when HandDecode casts it to int64_t.
            Big(at, static_cast<uint64_t>(v));
        }
    }
    Key(at, "r", 12);
    Big(at, uint32_t{4});
    for (int32_t v : f.results) {
        Big(at, static_cast<uint32_t>(v));
    }
    Key(at, "o", 17);
    Big(at, uint32_t{4});
    for (const auto& seat : f.seats) {
        *at++ = 18;
        Big(at, uint32_t{3});
        Key(at, "p", 4);
        Big(at, static_cast<uint32_t>(seat.p));
        Key(at, "c", 16);
        Strings(at, seat.cards);
        Key(at, "dc", 16);
        Strings(at, seat.dealt);
    }
    Key(at, "chip", 5);
    Big(at, static_cast<uint64_t>(f.chip));
    // Cuts the buffer to what was written. Shrinking keeps the capacity, so encoding into the same
    // vector again allocates nothing.
    out.resize(static_cast<size_t>(at - out.data()));
}

// Reads the layout HandEncode writes, checking every length against what remains.
class HandReader {
public:
    explicit HandReader(const std::vector<uint8_t>& bytes)
        : _at(bytes.data()), _end(bytes.data() + bytes.size()) {}
    // Once false it stays false, so HandDecode can read straight through and test it once at the
    // end.
    bool ok = true;

    template <class U>
    U Big() {
        // A short read leaves the cursor where it is and returns 0.
        if (static_cast<size_t>(_end - _at) < sizeof(U)) {
            ok = false;
            return 0;
        }
        U v = 0;
        for (size_t i = 0; i < sizeof(U); ++i) {
            v = static_cast<U>((v << 8) | *_at++);
        }
        return v;
    }
    // The length comes from the caller, not from the bytes, and the key itself is not compared.
    // Key(4) for "chip" skips six bytes.
    void Key(size_t length) {
        if (static_cast<size_t>(_end - _at) < length + 2) {
            ok = false;
            return;
        }
        _at += length + 2;  // key length, key, type
    }
    void Tag() { Big<uint8_t>(); }
    std::vector<std::string> Strings() {
        const uint32_t n = Big<uint32_t>();
        std::vector<std::string> items;
        // Each string takes at least its four-byte length, so a count above a quarter of the
        // remaining bytes cannot be right. Testing it before reserve keeps a bad count from asking
        // for a huge block.
        if (!ok || n > static_cast<size_t>(_end - _at) / 4) {
            ok = false;
            return items;
        }
        items.reserve(n);
        for (uint32_t i = 0; i < n && ok; ++i) {
            const uint32_t length = Big<uint32_t>();
            if (length > static_cast<size_t>(_end - _at)) {
                ok = false;
                break;
            }
            items.emplace_back(reinterpret_cast<const char*>(_at), length);
            _at += length;
        }
        return items;
    }

private:
    const uint8_t* _at;
    const uint8_t* _end;
};

// The calls must mirror HandEncode step for step, since position alone tells which field comes
// next. On false, f may be partly filled.
bool HandDecode(const std::vector<uint8_t>& bytes, RoundEndFields& f) {
    HandReader in(bytes);
    in.Tag();
    in.Big<uint32_t>();
    in.Key(1);
    in.Big<uint32_t>();
    for (auto& record : f.records) {
        in.Tag();
        in.Big<uint32_t>();
        for (int64_t& v : record) {
            v = static_cast<int64_t>(in.Big<uint64_t>());
        }
    }
    in.Key(1);
    in.Big<uint32_t>();
    for (int32_t& v : f.results) {
        v = static_cast<int32_t>(in.Big<uint32_t>());
    }
    in.Key(1);
    in.Big<uint32_t>();
    for (auto& seat : f.seats) {
        in.Tag();
        in.Big<uint32_t>();
        in.Key(1);
        seat.p = static_cast<int32_t>(in.Big<uint32_t>());
        in.Key(1);
        seat.cards = in.Strings();
        in.Key(2);
        seat.dealt = in.Strings();
    }
    in.Key(4);
    f.chip = static_cast<int64_t>(in.Big<uint64_t>());
    return in.ok;
}

// Nanoseconds per call of work, the median of a few short runs; for the ratio counters.
template <class Work>
double NanosPerCall(Work&& work) {
    std::array<double, 5> runs{};
    constexpr int CALLS = 20000;
    for (double& run : runs) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < CALLS; ++i) {
            work();
        }
        run = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
                  .count() /
              CALLS;
    }
    // The middle of five runs of 20,000 calls each, so one or two runs disturbed by other load do
    // not shift the result.
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

double HandEncodeNanos() {
    // The static is set on the first call. The benchmark library may run a function several times
    // to settle its iteration count, and those runs then share one baseline.
    static const double nanos = [] {
        const RoundEndFields fields = RoundEndPlain();
        std::vector<uint8_t> out;
        out.reserve(1024);
        return NanosPerCall([&] {
            HandEncode(fields, out);
            benchmark::DoNotOptimize(out.data());
        });
    }();
    return nanos;
}

double HandDecodeNanos() {
    static const double nanos = [] {
        std::vector<uint8_t> bytes;
        HandEncode(RoundEndPlain(), bytes);
        return NanosPerCall([&] {
            // A new struct per call, so the strings and vectors are built each time instead of
            // reusing earlier capacity.
            RoundEndFields fields;
            benchmark::DoNotOptimize(HandDecode(bytes, fields));
            benchmark::DoNotOptimize(fields);
        });
    }();
    return nanos;
}

// The codec's time over the baseline's, both timed here the same way, side by side.
template <class Work>
void SetRatio(benchmark::State& state, double baselineNanos, Work&& work) {
    // A ratio of 2 means that the codec takes twice as long as the hand-written copy.
    state.counters["ratio"] = NanosPerCall(work) / baselineNanos;
}

void BM_EncodeRoundEnd(benchmark::State& state) {
    const ParamObject message = RoundEnd();
    std::vector<uint8_t> out;
    out.reserve(1024);
    const size_t before = bench::Allocations();
    for (auto _ : state) {
        // Keeps the reserved 1024 bytes, so the output buffer adds no allocations to the count.
        out.clear();
        ParamCodec::EncodeTo(message, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(out.size());
    state.counters["allocs/op"] = benchmark::Counter(
        static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size()));
    // Comes after the allocation counter is read, so the extra calls made for the ratio are not
    // counted in it.
    SetRatio(state, HandEncodeNanos(), [&] {
        out.clear();
        ParamCodec::EncodeTo(message, out);
        benchmark::DoNotOptimize(out.data());
    });
}
BENCHMARK(BM_EncodeRoundEnd);

void BM_DecodeRoundEnd(benchmark::State& state) {
    const std::vector<uint8_t> bytes = ParamCodec::Encode(RoundEnd());
    const size_t before = bench::Allocations();
    for (auto _ : state) {
        // The result is destroyed at the end of each pass, so the time includes freeing it.
        platform::ParamDecodeResult decoded = ParamCodec::Decode(bytes);
        benchmark::DoNotOptimize(decoded.object);
    }
    state.counters["allocs/op"] = benchmark::Counter(
        static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    SetRatio(state, HandDecodeNanos(), [&] {
        platform::ParamDecodeResult decoded = ParamCodec::Decode(bytes);
        benchmark::DoNotOptimize(decoded.object);
    });
}
BENCHMARK(BM_DecodeRoundEnd);

void BM_HandEncodeRoundEnd(benchmark::State& state) {
    const RoundEndFields fields = RoundEndPlain();
    std::vector<uint8_t> out;
    out.reserve(1024);
    HandEncode(fields, out);
    // The ratio means something only if both sides produce the same bytes, so a mismatch ends the
    // whole run.
    if (out != ParamCodec::Encode(RoundEnd())) {
        std::fprintf(stderr, "the hand-written copy writes other bytes than the codec\n");
        std::abort();
    }
    const size_t before = bench::Allocations();
    for (auto _ : state) {
        HandEncode(fields, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["allocs/op"] = benchmark::Counter(
        static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HandEncodeRoundEnd);

void BM_HandDecodeRoundEnd(benchmark::State& state) {
    std::vector<uint8_t> bytes;
    HandEncode(RoundEndPlain(), bytes);
    const size_t before = bench::Allocations();
    for (auto _ : state) {
        RoundEndFields fields;
        benchmark::DoNotOptimize(HandDecode(bytes, fields));
        benchmark::DoNotOptimize(fields);
    }
    state.counters["allocs/op"] = benchmark::Counter(
        static_cast<double>(bench::Allocations() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HandDecodeRoundEnd);

// The cost of making the message alone, which BM_EncodeRoundEnd leaves out by building it once
// before its loop.
void BM_BuildRoundEnd(benchmark::State& state) {
    for (auto _ : state) {
        ParamObject message = RoundEnd();
        benchmark::DoNotOptimize(message);
    }
}
BENCHMARK(BM_BuildRoundEnd);

}  // namespace
