// GBK to UTF-8 and back on a 64 KiB text of chat and table messages, beside glibc's iconv.
// The Ratio benchmark reports iconv's time over ours for each direction (above 1: we are faster).

#include "common/text/Charset.h"

#include <benchmark/benchmark.h>
#include <iconv.h>

#include <chrono>
#include <stdexcept>
#include <string>

namespace {

// Counts bytes, not characters; the UTF-8 text stops at or below this size.
constexpr size_t kTextSize = 64 * 1024;

// Repeats whole lines while they still fit, so no multi-byte character is cut at the end. The text
// is built on the first call and lives until the program exits, which keeps the returned reference
// valid.
const std::string& utf8Text() {
    static const std::string text = [] {
        const std::string line =
            "玩家“山东大汉”出了一对王，反贼们，乖乖投降吧！Round 12: 33 cards left. "
            "恭喜小芳成功兑换了50元话费！快点出牌啊，我等得花儿都谢了。\n";
        std::string out;
        while (out.size() + line.size() <= kTextSize) out += line;
        return out;
    }();
    return text;
}

// Made from the UTF-8 text by our own converter, so both directions carry the same messages. It
// has fewer bytes, since a Chinese character takes two in GBK and three in UTF-8. The iconv runs
// read this text too.
const std::string& gbkText() {
    static const std::string text =
        Charset::convert(2, utf8Text().data(), static_cast<int>(utf8Text().size()));
    return text;
}

class Iconv {
public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)), buffer_(4 * kTextSize, 0) {
        // iconv_open reports failure as -1, not null. Throwing from the constructor also means the
        // destructor does not run, so iconv_close never sees the invalid descriptor.
        if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no iconv CP936");
    }
    ~Iconv() { iconv_close(cd_); }

    size_t convert(const std::string& in) {
        // A call with null buffers returns the descriptor to its initial state, so nothing from
        // the previous round affects this one.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* source = const_cast<char*>(in.data());
        size_t sourceLeft = in.size();
        char* dest = buffer_.data();
        size_t destLeft = buffer_.size();
        iconv(cd_, &source, &sourceLeft, &dest, &destLeft);
        // iconv lowers destLeft as it writes, so the difference is the number of bytes produced.
        return buffer_.size() - destLeft;
    }

private:
    iconv_t cd_;
    std::string buffer_;
};

void ours(benchmark::State& state, int direction, const std::string& input) {
    for (auto _ : state) {
        // The time includes creating the returned string on every round, whereas Iconv writes into
        // a buffer it keeps.
        std::string out = Charset::convert(direction, input.data(), static_cast<int>(input.size()));
        benchmark::DoNotOptimize(out.data());
    }
    // Counts input bytes, so the rates of the two directions rest on texts of different sizes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

void theirs(benchmark::State& state, const char* to, const char* from, const std::string& input) {
    // Opened outside the loop, so the cost of iconv_open is not measured.
    Iconv converter(to, from);
    for (auto _ : state) benchmark::DoNotOptimize(converter.convert(input));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

void BM_GbkToUtf8(benchmark::State& state) {
    ours(state, Charset::kGbkToUtf8, gbkText());
}
void BM_GbkToUtf8_Iconv(benchmark::State& state) {
    theirs(state, "UTF-8", "CP936", gbkText());
}
void BM_Utf8ToGbk(benchmark::State& state) {
    ours(state, 2, utf8Text());
}
void BM_Utf8ToGbk_Iconv(benchmark::State& state) {
    theirs(state, "CP936", "UTF-8", utf8Text());
}

// Seconds per conversion of the text, over enough rounds to be steady.
template <typename Convert>
double secondsPerRound(Convert convert) {
    constexpr int kRounds = 200;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRounds; ++i) benchmark::DoNotOptimize(convert());
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // The mean of all rounds: 0.1 seconds for 200 rounds gives 0.0005 seconds each.
    return elapsed.count() / kRounds;
}

// Runs both converters in turn inside one iteration, so each ratio comes from timings taken close
// together. Every iteration overwrites the ratios, and the counters report those of the last one.
void BM_RatioToIconv(benchmark::State& state) {
    Iconv toUtf8("UTF-8", "CP936");
    Iconv toGbk("CP936", "UTF-8");
    const std::string& gbk = gbkText();
    const std::string& utf8 = utf8Text();
    double gbkRatio = 0;
    double utf8Ratio = 0;
    for (auto _ : state) {
        double ourGbk = secondsPerRound(
            [&] { return Charset::convert(1, gbk.data(), static_cast<int>(gbk.size())).size(); });
        double theirGbk = secondsPerRound([&] { return toUtf8.convert(gbk); });
        double ourUtf8 = secondsPerRound(
            [&] { return Charset::convert(2, utf8.data(), static_cast<int>(utf8.size())).size(); });
        double theirUtf8 = secondsPerRound([&] { return toGbk.convert(utf8); });
        // If iconv needs 0.9 ms and ours 0.3 ms, the ratio is 3. This is the inverse of
        // RatioReporter's convention, where lower is better for us.
        gbkRatio = theirGbk / ourGbk;
        utf8Ratio = theirUtf8 / ourUtf8;
    }
    state.counters["gbk_to_utf8_iconv_over_ours"] = gbkRatio;
    state.counters["utf8_to_gbk_iconv_over_ours"] = utf8Ratio;
}

}  // namespace

BENCHMARK(BM_GbkToUtf8);
BENCHMARK(BM_GbkToUtf8_Iconv);
BENCHMARK(BM_Utf8ToGbk);
BENCHMARK(BM_Utf8ToGbk_Iconv);
// One iteration already performs 800 conversions, four timings of 200 rounds, so the count is
// fixed at three instead of being left to the library.
BENCHMARK(BM_RatioToIconv)->Iterations(3)->Unit(benchmark::kMillisecond);
