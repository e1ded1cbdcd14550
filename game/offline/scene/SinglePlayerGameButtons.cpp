// The offline table's buttons: the play row, the call, bao and ge-ming pairs round the clock,
// the turn clock and the start button.
#include "game/framework/Clock.h"
#include "game/framework/MyGameWinApp.h"
#include "game/offline/scene/SinglePlayerGame.h"
#include "game/table/CMyBtnSprite.h"
#include "game/table/CMyMenuItemSprite.h"
#include "game/table/GameManager.h"
#include "platform/engine/Menu.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/VisibleRect.h"

using engine::Vec2;
using engine::VisibleRect;

namespace {

// The two arms of each conditional are sibling sprite classes with no common pointer type, so one
// is cast to Node* to make the expression compile. The callback arrives by value and is moved on.
engine::MenuItem* button(const char* caption, bool green, engine::MenuItem::Callback callback) {
    engine::Node* normal = green ? static_cast<engine::Node*>(CMyGreenNormalBtnSprite::create(caption))
                                 : CMyBlueNormalBtnSprite::create(caption);
    engine::Node* pressed = green ? static_cast<engine::Node*>(CMyGreenPressBtnSprite::create(caption))
                                  : CMyBluePressBtnSprite::create(caption);
    return CMyMenuItemSprite::create(normal, pressed, nullptr, std::move(callback));
}

// Space left between each edge of the clock and the near edge of the button beside it.
constexpr float kClockGap = 30;

}  // namespace

// Builds a hidden pair and files it under menuTag, which is how OPE_ShowTwoButtonsInCenter finds
// it again. Colour follows the tag: the left item is green only for kGeMingTag and the right one
// only for kDengJiTag, so a new pair comes out blue unless these tests are extended.
engine::Menu* SinglePlayerGame::twoButtons(int menuTag, int leftTag, const char* left,
                                           int rightTag, const char* right,
                                           void (SinglePlayerGame::*leftCallback)(engine::Ref*),
                                           void (SinglePlayerGame::*rightCallback)(engine::Ref*)) {
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    const float y = buttonsY();
    engine::MenuItem* a = button(left, leftTag == kGeMingTag, engine::MenuItem::bind(this, leftCallback));
    // The 120 on either side is provisional: OPE_ShowTwoButtonsInCenter places both items anew
    // from the real clock and button widths.
    a->setPosition(VisibleRect::center().x - 120, y);
    menu->addChild(a, 0, leftTag);
    engine::MenuItem* b = button(right, rightTag == kDengJiTag, engine::MenuItem::bind(this, rightCallback));
    b->setPosition(VisibleRect::center().x + 120, y);
    menu->addChild(b, 0, rightTag);
    menu->setVisible(false);
    addChild(menu, kMenuZ, menuTag);
    return menu;
}

// Needs the card manager to exist already, because buttonsY reads the card height from it.
// Everything added here starts hidden.
void SinglePlayerGame::createButton() {
    engine::Menu* play = engine::Menu::create();
    play->setPosition(0, 0);
    struct Item {
        const char* caption;
        bool green;
        int tag;
        void (SinglePlayerGame::*callback)(engine::Ref*);
    };
    const Item items[] = {
        {"game_pass.png", false, kPassTag, &SinglePlayerGame::menuPassCallback},
        {"game_buchu.png", false, kBuChuTag, &SinglePlayerGame::menuBuChuCallback},
        {"game_throw.png", true, kThrowTag, &SinglePlayerGame::menuThrowCallback},
        {"game_tishi.png", false, kHintItemTag, &SinglePlayerGame::menuHelperCallback},
    };
    for (const Item& item : items) {
        engine::MenuItem* b = button(item.caption, item.green, engine::MenuItem::bind(this, item.callback));
        if (!b) continue;
        // All four items get the same point, so the row has to be laid out before it is shown or
        // the buttons would cover each other.
        b->setPosition(VisibleRect::center().x, buttonsY());
        play->addChild(b, 0, item.tag);
    }
    // Showing the play menu does not undo these two states: bu chu stays hidden and throw stays
    // disabled until each is changed on the item itself.
    if (engine::Node* buChu = play->getChildByTag(kBuChuTag)) buChu->setVisible(false);
    if (auto* thrown = static_cast<engine::MenuItem*>(play->getChildByTag(kThrowTag))) {
        thrown->setEnabled(false);
    }
    play->setVisible(false);
    addChild(play, kMenuZ, kPlayMenuTag);

    twoButtons(kCallMenuTag, kRangWeiTag, "game_rangwei.png", kDengJiTag, "game_dengji.png",
               &SinglePlayerGame::menuBtnRangWeiCallback, &SinglePlayerGame::menuBtnDengJiCallback);
    // Both items of this pair share one callback, and so do those of the next, so the Ref handed
    // over is what differs between the two presses.
    twoButtons(kBaoMenuTag, kMingBaoTag, "game_mingbao.png", kAnBaoTag, "game_anbao.png",
               &SinglePlayerGame::menuBaoCallback, &SinglePlayerGame::menuBaoCallback);
    twoButtons(kGeMingMenuTag, kGeMingTag, "game_geming.png", kNoGeMingTag, "game_notgeming.png",
               &SinglePlayerGame::menuGeMingCallback, &SinglePlayerGame::menuGeMingCallback);

    // The clock is a child of the scene and not of a menu, so it is shown and hidden independently
    // of the buttons around it.
    Clock* clock = Clock::create(
        engine::SpriteFrameCache::shared().spriteFrameByName("game_clock.png"),
        "game_numandshareicon.plist", "game_numandshareicon.png", "clock_");
    if (clock) {
        clock->setVisible(false);
        clock->setPosition(VisibleRect::center().x, buttonsY());
        addChild(clock, kMenuZ, kClockTag);
    }
}

void SinglePlayerGame::createStart() {
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    // The cast spells out the exact signature, which is how one overload is picked when a member
    // function's address is taken.
    engine::MenuItem* start = button(
        "game_start.png", true,
        engine::MenuItem::bind(this, static_cast<void (SinglePlayerGame::*)(engine::Ref*)>(
                                         &SinglePlayerGame::menuStartCallback)));
    start->setPosition(VisibleRect::center().x, buttonsY());
    menu->addChild(start, 0, kStartTag);
    menu->setVisible(false);
    addChild(menu, kMenuZ, kStartLayerTag);
}

// Above the hand's upper row, which a hand of more than 25 cards fills.
float SinglePlayerGame::buttonsY() const {
    return VisibleRect::bottom().y + getCardManager()->getCardHeight() + GameManager::kUpperRowRise +
           50;
}

// A choice of two: the clock shown in the middle, the two items beside it.
void SinglePlayerGame::OPE_ShowTwoButtonsInCenter(int menuTag, int leftTag, int rightTag,
                                                  bool ownTurnOnly, bool show) {
    engine::Node* menu = getChildByTag(menuTag);
    if (!menu) return;
    // Chair 0 is the player's own. A pair that is not tied to the turn is due whichever chair is
    // current.
    const bool due = !ownTurnOnly || GetGameStartInfoEx()->currentChair == 0;
    // Hiding touches the menu alone; the clock keeps whatever state it had.
    if (!show || GetGameWinApp()->IsLookOn() || !due) {
        menu->setVisible(false);
        return;
    }
    menu->setVisible(true);
    auto* left = static_cast<engine::MenuItem*>(menu->getChildByTag(leftTag));
    auto* right = static_cast<engine::MenuItem*>(menu->getChildByTag(rightTag));
    Clock* clock = getClock();
    // Without a clock the width counts as 0 and the buttons close up around the centre.
    const float clockWidth = clock ? clock->getContentSize().width : 0;
    const float y = buttonsY();
    if (clock) {
        clock->setAnchorPoint(Vec2(0.5f, 0.5f));
        clock->setPosition(VisibleRect::center().x, y);
        clock->setVisible(true);
    }
    for (auto [item, sign] : {std::pair{left, -1.0f}, std::pair{right, 1.0f}}) {
        if (!item) continue;
        // Every showing starts from enabled, wiping what an earlier one left; the call rules below
        // must therefore come after this loop.
        item->setEnabled(true);
        item->setVisible(true);
        // With a clock 80 wide and a button 140 wide the offset is 40 + 30 + 70 = 140, so the left
        // button sits at centre - 140 and the right at centre + 140.
        const float offset = clockWidth / 2 + kClockGap + item->getContentSize().width / 2;
        item->setPosition(VisibleRect::center().x + sign * offset, y);
    }
    // BieSan's deng ji waits for the guard's cards to be chosen; a yield only once with the
    // throne card and the soldier card in hand.
    if (menuTag != kCallMenuTag) return;
    if (rules_->IsRangWeiOnlyOnce() && left) {
        left->setEnabled(getGameManager()->IsMyHasHuangPai() && getGameManager()->IsMyHasBaoPai());
    }
    if (rules_->EnableSelectCardsForDengJi() && right) right->setEnabled(false);
}

// Changes visibility and nothing else: positions, enabled states and the clock stay as they are,
// and an unknown tag is ignored.
void SinglePlayerGame::showMenu(int tag, bool show) {
    if (engine::Node* node = getChildByTag(tag)) node->setVisible(show);
}

// The call buttons, only in the call stage.
void SinglePlayerGame::OPE_ShowDengJiButton(bool show) {
    // The stage is tested for showing only, so hiding works at any time. A refused request leaves
    // the menu as it was.
    if (show && !(GetGameStartInfoEx()->status & SK_STATUS_CALL)) return;
    OPE_ShowTwoButtonsInCenter(kCallMenuTag, kRangWeiTag, kDengJiTag, true, show);
}
