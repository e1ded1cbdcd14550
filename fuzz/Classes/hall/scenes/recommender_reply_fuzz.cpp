// Feeds arbitrary bytes to the reader of the recommender service's answer and to the reader
// of the recommender box: the answer is one of its three kinds, and the id never negative.
#include "Classes/hall/scenes/RecommenderBind.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (fuzzsupport::silenceTheLog(), true);
    (void)ready;
    using recommender::Reply;
    const Reply reply = recommender::readReply(reinterpret_cast<const char*>(data), size);
    if (reply != Reply::Unread && reply != Reply::Bound && reply != Reply::Refused) __builtin_trap();
    const std::string box(reinterpret_cast<const char*>(data), size);
    if (recommender::readId(box) < 0) __builtin_trap();
    return 0;
}
