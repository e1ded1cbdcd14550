#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/framework/GameInfoEx.h"
#include "game/framework/MyGameWinApp.h"
#include "game/rules/GameTable.h"
#include "game/rules/TableImage.h"
#include "game/table/GameManager.h"
#include "tests/game/table/SceneTest.h"

namespace handimage {

// Card ids of the first pack: 0 two, 1 three .. 12 ace (id % 54 % 13 + 1 is the index); a
// second pack's card is the same + 54.
constexpr int kFour = 2, kFive = 3, kSix = 4, kNine = 7, kKing = 11;
constexpr int kSecond = 54;

// The unit the table engine reads from the cards (its first reading).
inline _tagUNITE_TYPE unitOf(CSkTable* table, std::vector<int> cards) {
    int ids[SK_HAND_SLOTS];
    std::fill(ids, ids + SK_HAND_SLOTS, SK_CARD_NONE);
    std::copy(cards.begin(), cards.end(), ids);
    _tagCARD_UNITE candidates{};
    table->GetUniteDetails(0, ids, SK_HAND_SLOTS, candidates, 0x81767);
    return candidates.unites[0];
}

// The inner game messages' bodies (after the 20-byte header) a recording client sent.
inline std::vector<std::string> innerBodies(const frameworkfakes::RecordingClient& client,
                                            int inner) {
    std::vector<std::string> bodies;
    for (const auto& sent : client.sent) {
        if (sent.id != 229510 || sent.body.size() < 20) continue;
        int32_t id = 0;
        std::memcpy(&id, sent.body.data() + 8, 4);
        if (id == inner) bodies.push_back(sent.body.substr(20));
    }
    return bodies;
}

inline int wordOf(const std::string& body, int word) {
    int32_t value = 0;
    if (body.size() >= static_cast<size_t>(4 * word + 4)) std::memcpy(&value, body.data() + 4 * word, 4);
    return value;
}

// The ids of the throws sent (221080), in order.
inline std::vector<std::vector<int>> throwsSent(const frameworkfakes::RecordingClient& client) {
    std::vector<std::vector<int>> throws;
    for (const auto& sent : client.sent) {
        if (sent.id != 221080) continue;
        const int count = wordOf(sent.body, 15);
        std::vector<int> ids;
        for (int i = 0; i < count; ++i) ids.push_back(wordOf(sent.body, 16 + i));
        std::sort(ids.begin(), ids.end());
        throws.push_back(ids);
    }
    return throws;
}

// The hand running in the given stage, the own chair to act: identities (own the king at
// chair 0 with its guard at 2, or as given), the hand shown, the play menu up.
inline void runStage(CGameScene* layer, unsigned status, std::vector<int> hand, int current = -1) {
    CMyGameWinApp* app = CMyGameWinApp::sharedGpGameWinApp();
    app->GameRun();
    _tagGAME_START_INFO* start = app->GetStartInfo();
    start->status = status;
    start->currentChair = current < 0 ? app->GetChairNO() : current;
    start->king = 0;
    start->guard = 2;
    const int identities[SK_CHAIRS] = {1, 3, 2, 3, 3};
    std::copy(identities, identities + SK_CHAIRS, start->identities);
    app->GetPublicInfo()->standingChair = -1;
    layer->getGameManager()->showSelfCards(hand.data(), static_cast<int>(hand.size()));
    if (engine::Node* menu = layer->getChildByTag(SkGame::kPlayMenuTag)) menu->setVisible(true);
}

// The chair's unit stands on the table.
inline void stand(CGameScene* layer, int chair, std::vector<int> cards) {
    _tagGAME_PUBLIC_INFO* pub = CMyGameWinApp::sharedGpGameWinApp()->GetPublicInfo();
    pub->standingChair = chair;
    pub->unite = unitOf(layer->getTable(), cards);
}

}  // namespace handimage

namespace handimage {

// A table image in the given stage: the listed cards dealt to their holders (hands[chair]),
// the turn at current with `elapsed` seconds gone, the waits 20 (first throw) and 30 (later).
struct Image {
    unsigned status = SK_TABLE_PLAY;
    int current = 0;
    int elapsed = 0;
    int king = 0, guard = 2;
    int identities[SK_CHAIRS] = {1, 3, 2, 3, 3};
    int geMing[SK_CHAIRS] = {};
    int thrown = 0;
    int standing = -1;
    std::vector<int> standingCards;
    std::vector<std::vector<int>> hands = std::vector<std::vector<int>>(SK_CHAIRS);
    int places[SK_CHAIRS] = {};
    int shutOut[SK_CHAIRS] = {};
};

// Writes the image into the table state, as the enter reply of a running game does.
inline void install(CGameScene* layer, const Image& image) {
    CMyGameWinApp* app = CMyGameWinApp::sharedGpGameWinApp();
    auto* table = static_cast<_tagGAME_TABLE_INFO*>(app->GetTableInfo());
    SK_InitGameTableInfo(table);
    _tagGAME_START_INFO& start = table->start;
    start.status = image.status;
    start.currentChair = image.current;
    start.elapsed = image.elapsed;
    start.king = image.king;
    start.guard = image.guard;
    std::copy(image.identities, image.identities + SK_CHAIRS, start.identities);
    std::copy(image.geMing, image.geMing + SK_CHAIRS, start.geMing);
    start.firstThrowWait = 20;
    start.laterThrowWait = 30;
    start.thrown = image.thrown;
    start.baoKind = 1;
    _tagGAME_PUBLIC_INFO& pub = table->pub;
    int at = 0;
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        for (int id : image.hands[static_cast<size_t>(chair)]) {
            SkCardEntry& entry = pub.cards[at++];
            entry.id = id;
            entry.status = SK_CARD_IN_HAND;
            entry.chair = chair;
        }
    }
    for (; at < SK_MAX_CARDS; ++at) {
        pub.cards[at].id = SK_CARD_NONE;
        pub.cards[at].status = SK_CARD_GONE;
        pub.cards[at].chair = -1;
    }
    std::copy(image.places, image.places + SK_CHAIRS, pub.places);
    std::copy(image.shutOut, image.shutOut + SK_CHAIRS, pub.reserved1817);
    pub.standingChair = image.standing;
    if (image.standing >= 0 && image.standing < SK_CHAIRS) {
        pub.unite = unitOf(layer->getTable(), image.standingCards);
    }
}

}  // namespace handimage
