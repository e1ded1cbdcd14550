// The table chat: one received line through `onChatFromTable` (a plain line, a quick phrase
// near the end of the comparison order, and a face), which compares the text with the GBK form
// of every quick phrase; and opening the chat panel (built, then removed).

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "bench/game/table/OnlineTable.h"
#include "common/text/Charset.h"
#include "common/text/StringUtils.h"
#include "platform/engine/FrameDriver.h"

namespace {

std::string gbk(const std::string& text) {
    return Charset::convert(2, text.data(), static_cast<int>(text.size()));
}

// The online table with the game's strings (the quick phrases) and one frame run.
struct ChatTable : benchtable::OnlineTable {
    ChatTable() {
        StringUtils::sharedStringUtils()->loadString(StringUtils::kGameStrings);
        engine::FrameDriver::frames(1);
    }
    static std::string record(int sender, const std::string& gbkText) {
        std::string bytes(36 + 128, '\0');
        const int kind = BaseGame::kChatBubble;
        std::memcpy(&bytes[0], &sender, 4);
        std::memcpy(&bytes[8], &kind, 4);
        std::memcpy(&bytes[36], gbkText.data(), std::min<size_t>(gbkText.size(), 128));
        return bytes;
    }
};

void receivedLine(benchmark::State& state, const std::string& text) {
    ChatTable table;
    const std::string line = ChatTable::record(502, text);
    for (auto _ : state) {
        table.scene->onChatFromTable(line.data(), static_cast<int>(line.size()));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ChatLinePlain(benchmark::State& state) { receivedLine(state, gbk("这把打得不错，继续加油")); }
void BM_ChatLineLastPhrase(benchmark::State& state) {
    receivedLine(state, gbk(StringUtils::getStringById("G_QUICKCHAT_WOMEN_FANGYAN_12")));
}
void BM_ChatLineFace(benchmark::State& state) { receivedLine(state, gbk("#惊吓")); }

void BM_OpenChatPanel(benchmark::State& state) {
    ChatTable table;
    for (auto _ : state) {
        table.scene->menuMyChatCallback(nullptr);
        table.scene->removeChildByTag(BaseGame::kChatTag);
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_ChatLinePlain);
BENCHMARK(BM_ChatLineLastPhrase);
BENCHMARK(BM_ChatLineFace);
BENCHMARK(BM_OpenChatPanel);
BENCHMARK_MAIN();
