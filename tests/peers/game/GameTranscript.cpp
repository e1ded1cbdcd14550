/*
 * Turns a protocol message into one line of text: direction, id with its name, size and session,
 * then details read from the payload for the ids that have them. Both public functions use the
 * same lookup and the same details, so a request and its matching notice read alike. Missing bytes
 * read as 0 through GameBytes, so a short payload still gives a line.
 */
#include "tests/peers/game/GameTranscript.h"

#include <map>

#include "game/rules/HandRecords.h"
#include "game/rules/TableImage.h"
#include "tests/peers/game/GameBytes.h"
#include "tools/simulation/CardNames.h"

namespace peers {

namespace {

const std::map<int, const char*>& names() {
    static const std::map<int, const char*> kNames = {
        {10, "reply"},           {10100, "refused"},        {300001, "version"},
        {200110, "enter"},       {201020, "pulse"},         {201125, "leave"},
        {201140, "table info"},  {201160, "ready"},         {201165, "start"},
        {201211, "chat"},        {201300, "new chair"},     {201302, "new table"},
        {210210, "rejoin"},      {211040, "hand starts"},   {211080, "hand ends"},
        {211700, "position"},    {221080, "throw"},         {221170, "thrown"},
        {223000, "pass"},        {223100, "passed"},        {229510, "game message"},
        {300050, "background"},  {300051, "foreground"},    {19840340, "offline check"},
        {19840341, "buy three"}, {19840342, "buy three over"}, {19840343, "call"},
        {19840344, "declaration"}, {19840345, "men gong"},  {19840346, "ke gong"},
        {19840348, "card check"}, {211200, "chat line"},    {401007, "prop used"},
        {401011, "prop received"},
    };
    return kNames;
}

// An id outside the map gets a question mark for its name: a failed safe-box take shows as 60005
// ?.
std::string nameOf(int id) {
    auto found = names().find(id);
    return std::to_string(id) + " " + (found == names().end() ? "?" : found->second);
}

// The count comes from the message itself, so it is capped at the size of the local array; a
// negative one gives no cards.
std::string cardsAt(const GameBytes& bytes, size_t offset, int count) {
    int cards[SK_HAND_SLOTS];
    int n = 0;
    for (; n < count && n < SK_HAND_SLOTS; ++n) cards[n] = bytes.wordAt(offset + 4 * n);
    return sim::CardNames(cards, n);
}

// Throw and pass each share one layout between the request and its notice, so both ids share a
// case. The bytes shown for 229510 are the inner length from byte 16, not the payload size.
std::string details(int id, const GameBytes& bytes) {
    constexpr size_t kCount = offsetof(_tagCARDS_THROW, unite.count);
    constexpr size_t kCards = offsetof(_tagCARDS_THROW, unite.cards);
    switch (id) {
        case 221080:
        case 221170:
            return ": chair " + std::to_string(bytes.wordAt(12)) + " " +
                   cardsAt(bytes, kCards, bytes.wordAt(kCount)) +
                   ", next " + std::to_string(bytes.wordAt(20));
        case 223000:
        case 223100:
            return ": chair " + std::to_string(bytes.wordAt(8)) + ", next " +
                   std::to_string(bytes.wordAt(16));
        case 211040:
            return ": " + cardsAt(bytes, offsetof(_tagGAME_START_INFO, cards), SK_HAND_SLOTS);
        case 229510:
            return ": inner " + std::to_string(bytes.wordAt(8)) + ", " +
                   std::to_string(bytes.wordAt(16)) + " bytes";
        case 19840343:
            return ": chair " + std::to_string(bytes.wordAt(0)) + ", step " +
                   std::to_string(bytes.wordAt(offsetof(_tagCALLBAO, kind)));
        case 19840344:
            return ": chair " + std::to_string(bytes.wordAt(4)) + ", outcome " +
                   std::to_string(bytes.wordAt(0));
        default:
            return "";
    }
}

}  // namespace

// After the arrow, a pass from chair 0 reads 223000 pass (56 bytes, session 7): chair 0, next 1.
std::string describeRequest(int id, int session, const std::string& payload) {
    return "<- " + nameOf(id) + " (" + std::to_string(payload.size()) + " bytes, session " +
           std::to_string(session) + ")" + details(id, GameBytes(payload));
}

// Type 2 adds the word refusal, and session 0, which notices use, is left out.
std::string describeNotice(int id, int session, const std::string& payload, int msgType) {
    std::string line = "-> " + (msgType == 2 ? std::string("refusal ") : std::string()) +
                       nameOf(id) + " (" + std::to_string(payload.size()) + " bytes";
    if (session) line += ", session " + std::to_string(session);
    return line + ")" + details(id, GameBytes(payload));
}

}  // namespace peers
