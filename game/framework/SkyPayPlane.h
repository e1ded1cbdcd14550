#pragma once

#include <vector>

#include "platform/engine/Layer.h"

class BaseGame;
namespace engine {
class MenuItem;
}

// Quick pay at the table: a board of four fixed offers of silver. A price chosen (its button,
// or a touch on the offer's place on the board) starts the table's quick pay
// (`BaseGame::startSkyPay`) and closes the plane; a touch outside the board closes it
// without paying. Its buttons take touches before the plane (-130, the plane -129), and the
// plane swallows every touch while it shows.
//
// Main thread only.
class SkyPayPlane : public engine::Layer {
public:
    static constexpr int kBoardTag = 1190;
    static constexpr int kMenuPriority = -130;
    static constexpr int kTouchPriority = -129;
    static constexpr const char* kSheet = "skypay.plist";
    static constexpr const char* kTexture = "skypay.pvr.ccz";

    // One offer: its button's tag, its price in yuan, the x of its button and its deposit
    // label from the board's left, and the x of its touch rectangle from the plane's centre.
    struct Offer {
        int tag;
        int price;
        float buttonX;
        float depositX;
        float touchX;
    };
    static constexpr int kOffers = 4;
    static const Offer kOfferTable[kOffers];
    // The touch rectangle of an offer: (touch x, 26) from the plane's centre, 108 x 107.
    static constexpr float kTouchY = 26;
    static constexpr float kTouchWidth = 108;
    static constexpr float kTouchHeight = 107;

    // The plane for the table that opened it (not retained); autoreleased, null on failure.
    static SkyPayPlane* create(BaseGame* game);
    bool init() override;
    void onExit() override;

    // The price of a pay button's tag: 6, 10 and 15 for 1210, 1220 and 1230; 2 for any other.
    static int priceOfTag(int tag);
    void pay(engine::Ref* sender);

    bool touchBegan(const engine::Touch&) override { return true; }
    void touchEnded(const engine::Touch& touch) override;

private:
    explicit SkyPayPlane(BaseGame* game) : game_(game) {}
    void addOffer(engine::Node* board, const Offer& offer, std::vector<engine::MenuItem*>& items);
    void choose(int price);

    BaseGame* game_;  // not retained
};
