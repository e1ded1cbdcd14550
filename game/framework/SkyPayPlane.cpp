/*
 * Puts up a board with four priced buttons and turns a choice into a quick pay at the table. One
 * table of offers drives both the drawing and the touch areas. A button reaches its price through
 * its tag, a touch on the board through the offer itself, and both end in choose, which starts the
 * payment and removes the plane. The picture sheet is loaded in init and let go in onExit.
 */
#include "game/framework/SkyPayPlane.h"

#include "common/text/StringUtils.h"
#include "common/text/TextFormat.h"
#include "game/framework/BaseGame.h"
#include "platform/engine/Label.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemSprite.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/VisibleRect.h"

using namespace engine;

namespace {

constexpr float kButtonY = -198;   // the buttons' tops, from the board's top
constexpr float kDepositY = -177;  // the deposit labels' bottoms
constexpr float kCompletedX = 70;
constexpr float kCompletedY = -280;  // the note's top
constexpr float kCompletedWidth = 495;
constexpr Size kPriceBox(112, 50);
constexpr Color3B kPriceColour{218, 255, 193};
constexpr Color3B kDepositColour{193, 220, 141};
constexpr Color3B kCompletedColour{140, 155, 67};

}  // namespace

// The tag and price of a row must agree with priceOfTag, since a button pays by the tag and a
// touch by the price. The touch areas are 108 wide, so they run from -246 to -138, -118 to -10, 10
// to 118 and 138 to 246, with gaps of 20.
const SkyPayPlane::Offer SkyPayPlane::kOfferTable[kOffers] = {
    {1200, 2, 70, 127, -246},
    {1210, 6, 198, 254, -118},
    {1220, 10, 320, 381, 10},
    {1230, 15, 453, 509, 138},
};

SkyPayPlane* SkyPayPlane::create(BaseGame* game) {
    auto* plane = new SkyPayPlane(game);
    return finishCreate(plane, plane->init());
}

int SkyPayPlane::priceOfTag(int tag) {
    switch (tag - 1210) {
        case 0:
            return 6;
        case 10:
            return 10;
        case 20:
            return 15;
        default:
            return 2;
    }
}

bool SkyPayPlane::init() {
    if (!Layer::init()) return false;
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    // The sheet has to be loaded before the first sprite is made from one of its frames.
    SpriteFrameCache::shared().addSpriteFramesWithFile(kSheet);
    Sprite* board = Sprite::createWithSpriteFrameName("skypay_board.png");
    if (!board) return false;
    board->setPosition(VisibleRect::center());
    addChild(board, 0, kBoardTag);

    std::vector<MenuItem*> items;
    for (const Offer& offer : kOfferTable) addOffer(board, offer, items);
    Menu* menu = Menu::createWithArray(items);
    menu->setPosition(Vec2(0, 0));
    menu->setTouchPriority(kMenuPriority);
    addChild(menu);

    Rect box = board->boundingBox();
    // The labels and the menu are children of the plane, not of the board, so they are placed from
    // the board's upper left corner in the plane's space; offsets downwards are negative.
    Vec2 origin(box.minX(), box.maxY());
    Label* note =
        Label::create(StringUtils::getStringById("G_TRADE_COMPLETED"), "Arial", 26,
                      Size(kCompletedWidth, 0), TextHAlignment::Left, TextVAlignment::Top);
    note->setColor(kCompletedColour);
    note->setAnchorPoint(Vec2(0, 0.5f));
    // The label's height follows its text, so half of it is taken off to hold the top in place: a
    // note 60 high is centred at -310 and begins at -280.
    note->setPosition(origin + Vec2(kCompletedX, kCompletedY - note->getContentSize().height / 2));
    addChild(note);
    return true;
}

void SkyPayPlane::addOffer(Node* board, const Offer& offer, std::vector<MenuItem*>& items) {
    Rect box = board->boundingBox();
    Vec2 origin(box.minX(), box.maxY());
    MenuItemSprite* item =
        MenuItemSprite::create(Sprite::createWithSpriteFrameName("skypay_pay.png"),
                               Sprite::createWithSpriteFrameName("skypay_paylight.png"),
                               Sprite::createWithSpriteFrameName("skypay_paylight.png"),
                               MenuItem::bind(this, &SkyPayPlane::pay));
    item->setAnchorPoint(Vec2(0, 1));
    item->setPosition(origin + Vec2(offer.buttonX, kButtonY));
    item->setTag(offer.tag);
    items.push_back(item);

    Label* price = Label::create(fillString("G_SKYPAY_VALUE", {offer.price}), "Arial", 28,
                                 kPriceBox, TextHAlignment::Center, TextVAlignment::Center);
    price->setColor(kPriceColour);
    price->setAnchorPoint(Vec2(0, 0.5f));
    // The menu sits at (0, 0), so an item's position is also valid in the plane, where this label
    // lives. The item hangs from its top, hence half its height down to the middle, then 5 up.
    price->setPosition(item->getPositionX(),
                       item->getPositionY() - item->getContentSize().height / 2 + 5);
    addChild(price, 1);

    Label* deposit = Label::create(fillString("G_SKYPAY_DEPOSIT_VALUE", {offer.price}), "Arial", 24,
                                   Size(), TextHAlignment::Center, TextVAlignment::Center);
    deposit->setColor(kDepositColour);
    // Half the label's height keeps its bottom at -177: a label 30 high is centred at -162.
    deposit->setPosition(origin +
                         Vec2(offer.depositX, deposit->getContentSize().height / 2 + kDepositY));
    addChild(deposit, 1);
}

void SkyPayPlane::pay(Ref* sender) {
    auto* item = dynamic_cast<Node*>(sender);
    choose(priceOfTag(item ? item->getTag() : Node::kInvalidTag));
}

void SkyPayPlane::choose(int price) {
    // Removing the plane may drop its last reference, so the guard keeps it alive until this
    // method returns.
    RefGuard keep(this);
    if (game_) game_->startSkyPay(price);
    removeFromParent();
}

void SkyPayPlane::touchEnded(const Touch& touch) {
    Node* board = getChildByTag(kBoardTag);
    // The board's box is in the plane's own space, while the offers' rectangles are measured from
    // the plane's centre, so the same touch is converted in two ways.
    if (!board || !board->boundingBox().containsPoint(convertToNodeSpace(touch.getLocation()))) {
        removeFromParent();
        return;
    }
    Vec2 at = convertToNodeSpaceAR(touch.getLocation());
    for (const Offer& offer : kOfferTable) {
        if (Rect(offer.touchX, kTouchY, kTouchWidth, kTouchHeight).containsPoint(at)) {
            // Returns at once because the plane may no longer exist after choose. A touch on the
            // board that meets no rectangle falls through and leaves the plane open.
            return choose(offer.price);
        }
    }
}

void SkyPayPlane::onExit() {
    Layer::onExit();
    SpriteFrameCache::shared().removeSpriteFramesFromFile(kSheet);
    TextureCache::shared().removeTextureForKey(kTexture);
}
