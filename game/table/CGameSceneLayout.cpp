// The online table's furniture: the top bar with its menu and rule logo, the play and
// declaration buttons round the clock, the start layer, the ready icons, the chat button and
// the rule-help button with its glow, and the menu callbacks that open panels.
#include "common/config/GameConfig.h"
#include "common/session/GameData.h"
#include "common/session/HallEvents.h"
#include "game/framework/Clock.h"
#include "game/framework/GameAudio.h"
#include "game/framework/GameConnect.h"
#include "game/framework/GameWinApp.h"
#include "game/rules/GameRuleManager.h"
#include "game/table/CGameScene.h"
#include "game/table/CMyBtnSprite.h"
#include "game/table/CMyMenuItemSprite.h"
#include "game/table/CMyPlayerPlane.h"
#include "game/table/GameManager.h"
#include "game/table/TableFurniture.h"
#include "game/table/TableLayout.h"
#include "platform/base/Log.h"
#include "platform/engine/Animation.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/MenuItemSprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/VisibleRect.h"

using engine::MenuItem;
using engine::Size;
using engine::Vec2;
using engine::VisibleRect;

namespace {

enum class Colour { Blue, Green };

// A colour button of the picture; with a stem, a grey copy for its disabled state.
engine::MenuItemSprite* colourButton(Colour colour, const char* picture, const char* stem,
                                     MenuItem::Callback callback) {
    // Null when either colour picture cannot be made, so callers test the button before use.
    // Without a stem there is no disabled picture; a stem asks for a grey copy made from the
    // normal one.
    engine::Sprite* normal = colour == Colour::Blue
                                 ? static_cast<engine::Sprite*>(CMyBlueNormalBtnSprite::create(picture))
                                 : CMyGreenNormalBtnSprite::create(picture);
    engine::Sprite* pressed = colour == Colour::Blue
                                  ? static_cast<engine::Sprite*>(CMyBluePressBtnSprite::create(picture))
                                  : CMyGreenPressBtnSprite::create(picture);
    if (!normal || !pressed) return nullptr;
    engine::Sprite* disabled = stem ? CHelpClass().graylightWithSprite(normal, false, stem) : nullptr;
    return engine::MenuItemSprite::create(normal, pressed, disabled, std::move(callback));
}

void addTo(engine::Menu* menu, engine::Node* item, int tag) {
    if (item) menu->addChild(item, 0, tag);
}

// Set at the origin, so items can be placed in the scene's coordinates, and hidden until something
// shows it.
engine::Menu* hiddenMenu() {
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    menu->setVisible(false);
    return menu;
}

void pressSound() { GameAudio::shareGameAudio()->playPressEffect(); }

}  // namespace

engine::Node* CGameScene::topMenuItem(int tag) const {
    engine::Node* bar = getChildByTag(kTopBarTag);
    engine::Node* menu = bar ? bar->getChildByTag(kMenuTag) : nullptr;
    return menu ? menu->getChildByTag(tag) : nullptr;
}

engine::Node* CGameScene::startButton(int tag) const {
    engine::Node* layer = getChildByTag(kStartLayerTag);
    return layer ? layer->getChildByTag(tag) : nullptr;
}

// --- the top bar ----------------------------------------------------------------------------------

void CGameScene::CreateTopBase() {
    // The callbacks are given in the order in which the items come back: 0 trusteeship, 1
    // settings, 2 quit, 3 help. The places below go by that index. Without a bar there is nothing
    // to place, and the current time is not created either.
    TableFurniture::TopBar top = TableFurniture::addTopBar(
        this, kTopBarZ, kTopBarTag, ruleManager_->GetRoomLogoStr(), kRuleLogoTag, kMenuTag,
        kTrusteeshipItemTag, kQuitItemTag,
        {MenuItem::bind(static_cast<SkGame*>(this), &SkGame::menuTrusteeshipCallback),
         MenuItem::bind(this, &CGameScene::menuSettingCallback),
         MenuItem::bind(this, &CGameScene::menuQuitCallback),
         MenuItem::bind(this, &CGameScene::menuHelpButtonCallback)});
    if (!top.bar) return;
    const Size size = top.bar->getContentSize();
    MenuItem** placed = top.items.data();
    const GameConfig& config = GameData::sharedGameData()->getConfig();
    if (placed[3]) placed[3]->setVisible(!config.isQrcodeSupport() && config.isGameCenterSupport());

    // The casts cut the fraction so that the items sit on whole units. A bar 961 wide puts quit at
    // 480.5 - 340 + 50 = 190.5, hence 190, and settings at 585.5, hence 585.
    const float y = static_cast<int>(size.height / 2 + 3);
    const float quitX = static_cast<int>(size.width / 2 - 340 + 50);
    const float settingsX = static_cast<int>(size.width / 2 + 105);
    if (placed[2]) {
        placed[2]->setPosition(quitX, y);
        // Trusteeship is placed by the quit item's width: quit at 190 and 60 wide puts it at 190 +
        // 60 + 50 = 300. Without a quit item it is not moved here.
        if (placed[0]) {
            placed[0]->setPosition(static_cast<int>(quitX + placed[2]->getContentSize().width + 50), y);
        }
    }
    if (placed[1]) {
        placed[1]->setPosition(settingsX, y);
        if (placed[3]) placed[3]->setPosition(settingsX + placed[1]->getContentSize().width + 50, y);
    }
    createCurrentTime();
}

// Sets the rule logo to the room's picture and hangs it by its top middle, 4 left of the bar's
// centre and 10 below its top. When GetRoomOptions is 0, showRoomTypeLater calls this 30 s after
// ShowLaoHuaInTopBase.
void CGameScene::ShowRoomTypeInTopBase() {
    engine::Node* bar = getChildByTag(kTopBarTag);
    auto* logo = bar ? dynamic_cast<engine::Sprite*>(bar->getChildByTag(kRuleLogoTag)) : nullptr;
    if (!logo) return;
    logo->setDisplayFrameName(ruleManager_->GetRoomLogoStr());
    logo->setAnchorPoint(Vec2(0.5f, 1));
    logo->setPosition(bar->getContentSize().width / 2 - 4, bar->getContentSize().height - 10);
}

// --- the play and declaration buttons round the clock ---------------------------------------------

void CGameScene::createButton() {
    engine::Menu* play = hiddenMenu();
    engine::MenuItemSprite* pass = colourButton(Colour::Blue, "game_pass.png", "game_pass",
                                                MenuItem::bind(static_cast<SkGame*>(this), &SkGame::menuPassCallback));
    // Bu chu stays hidden on this table; its callback comes with the play stage.
    engine::MenuItemSprite* buChu = colourButton(Colour::Blue, "game_buchu.png", nullptr,
                                                 [](engine::Ref*) { pressSound(); });
    // The throw button needs both plates; if one is missing it stays null and the rest of the
    // method works round it.
    engine::Sprite* greenNormal = engine::Sprite::createWithSpriteFrameName("btn_green.png");
    engine::Sprite* greenLight = engine::Sprite::createWithSpriteFrameName("btn_green_light.png");
    CMyMenuItemSprite* thrown = nullptr;
    if (greenNormal && greenLight) {
        // A node has one parent, so each plate gets a word of its own, set at the plate's centre.
        for (engine::Sprite* plate : {greenNormal, greenLight}) {
            if (engine::Sprite* word = engine::Sprite::createWithSpriteFrameName("game_throw.png")) {
                word->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
                plate->addChild(word);
            }
        }
        thrown = CMyMenuItemSprite::create(greenNormal, greenLight, nullptr,
                                           MenuItem::bind(static_cast<SkGame*>(this), &SkGame::menuThrowCallback));
    }
    engine::MenuItemSprite* hint = colourButton(Colour::Blue, "game_tishi.png", "game_tishi",
                                                MenuItem::bind(static_cast<SkGame*>(this), &SkGame::menuHelperCallback));
    addTo(play, pass, kPassTag);
    addTo(play, buChu, kBuChuTag);
    addTo(play, thrown, kThrowTag);
    addTo(play, hint, kHintItemTag);
    if (buChu) buChu->setVisible(false);
    if (thrown) thrown->setEnabled(false);
    addChild(play, 3, kPlayMenuTag);

    Clock* clock = Clock::create("game_clock.png", "game_numandshareicon.plist",
                                 "game_numandshareicon.png", "clock_");
    // The play buttons and the declaration menus are placed by the clock. Without it the method
    // ends here: the play buttons stay unplaced and the four menus are not made.
    if (!clock) return;
    const Size clockSize = clock->getContentSize();
    clock->setVisible(false);
    // For a clock 100 high this is 225 + 50 + 80 = 355 above the visible bottom. With a centred
    // anchor its lower edge stays at 305 whatever its height.
    clock->setPosition(VisibleRect::center().x,
                       VisibleRect::bottom().y + 225 + clockSize.height / 2 + 80);
    addChild(clock, 3, kClockTag);
    const Vec2 at = clock->getPosition();
    const float throwWidth = thrown ? thrown->getContentSize().width : 0;
    const float passWidth = pass ? pass->getContentSize().width : 0;
    // The half widths turn the gap into one between edges. With the clock at 480 and 80 wide and a
    // throw button of 160, 480 + 40 + 30 + 80 = 630, so the button begins at 550, 30 past the
    // clock's edge at 520. A missing button counts as 0 wide.
    const float right = at.x + clockSize.width / 2 + 30 + throwWidth / 2;
    const float left = at.x - clockSize.width / 2 - 30 - passWidth / 2;
    if (thrown) thrown->setPosition(right, at.y);
    if (pass) pass->setPosition(left, at.y);
    // Leaves room for a pass button of the same width. With the clock at 480, 80 wide, and buttons
    // of 160, 480 - 40 - 60 - 240 = 140; the right edge at 220 lies 30 short of pass, which begins
    // at 250.
    if (buChu) buChu->setPosition(at.x - clockSize.width / 2 - 60 - 1.5f * buChu->getContentSize().width, at.y);
    if (hint) hint->setPosition(at.x + clockSize.width / 2 + 60 + hint->getContentSize().width, at.y);

    // The second button is blue in every pair, so a colour is kept for the first alone. A null
    // stem means no grey picture for the disabled state.
    struct Pair {
        int menu;
        Colour firstColour;
        const char* first;
        const char* firstStem;
        const char* second;
        const char* secondStem;
    };
    const Pair pairs[] = {
        {kDengJiMenuTag, Colour::Green, "game_dengji.png", "game_dengji", "game_rangwei.png", "game_rangwei"},
        {kQiangDuMenuTag, Colour::Green, "game_qiangdu.png", nullptr, "game_buqiang.png", nullptr},
        {kMingBaoMenuTag, Colour::Blue, "game_mingbao.png", nullptr, "game_anbao.png", nullptr},
        {kGeMingMenuTag, Colour::Green, "game_geming.png", nullptr, "game_notgeming.png", nullptr},
    };
    // The declaration callbacks come with the call stage; until then a press only sounds.
    for (const Pair& pair : pairs) {
        engine::Menu* menu = hiddenMenu();
        auto first = colourButton(pair.firstColour, pair.first, pair.firstStem,
                                  [](engine::Ref*) { pressSound(); });
        auto second = colourButton(Colour::Blue, pair.second, pair.secondStem,
                                   [](engine::Ref*) { pressSound(); });
        // Both sit at the height of the clock's lower edge, the first where throw stands across
        // and the second where pass does. The four menus share these two places, so two of them
        // shown together would overlap.
        if (first) first->setPosition(right, at.y - clockSize.height / 2);
        if (second) second->setPosition(left, at.y - clockSize.height / 2);
        // bindHandButtons looks the buttons up by these tags, so a change here has to be made in
        // its table too.
        addTo(menu, first, pair.menu + 1);
        addTo(menu, second, pair.menu + 2);
        addChild(menu, 3, pair.menu);
    }
}

// --- the start layer and the ready icons ------------------------------------------------------------

void CGameScene::createStart() {
    // In a random room the change button is made but hidden, and pei takes its place; elsewhere
    // pei is not made. showStartButton makes the choice between them again at each showing.
    engine::Menu* layer = hiddenMenu();
    const bool random = GetGameWinApp()->IsRandomRoom();
    // Adds up to the card height plus 70: cards 150 high put the buttons 220 above the visible
    // bottom. showStartButton repeats the sum, so the two have to be changed together.
    const float y0 = VisibleRect::bottom().y + 5 + cardManager_->getCardHeight() + 5 + 20 + 40;
    const float x = VisibleRect::center().x;
    if (auto* start = colourButton(Colour::Green, "game_start.png", nullptr,
                                   MenuItem::bind(this, &CGameScene::menuStartCallback))) {
        // Start is anchored at its left edge and its neighbour at the right edge, each 65 from the
        // centre, which leaves 130 between them whatever their widths.
        start->setAnchorPoint(Vec2(0, 0.5f));
        start->setPosition(x + 65, y0);
        layer->addChild(start, 0, kStartTag);
    }
    if (auto* change = colourButton(Colour::Blue, "game_change.png", "game_change",
                                    MenuItem::bind(this, &CGameScene::menuChangeCallback))) {
        change->setAnchorPoint(Vec2(1, 0.5f));
        change->setPosition(x - 65, y0);
        change->setVisible(!random);
        layer->addChild(change, 0, kChangeTag);
    }
    if (random) {
        if (auto* pei = colourButton(Colour::Blue, "game_pei.png", "game_pei",
                                     MenuItem::bind(this, &CGameScene::menuPeiCallback))) {
            pei->setAnchorPoint(Vec2(1, 0.5f));
            pei->setPosition(x - 65, y0);
            layer->addChild(pei, 0, kReRandomTag);
        }
    }
    addChild(layer, 3, kStartLayerTag);
}

// Shows the layer with the neighbour that fits the room, setting places and visibility anew.
// Without a start layer it returns early and startupKickoff is not reached.
void CGameScene::showStartButton() {
    engine::Node* layer = getChildByTag(kStartLayerTag);
    if (!layer) return;
    layer->setVisible(true);
    const bool random = GetGameWinApp()->IsRandomRoom();
    engine::Node* other = nullptr;
    if (random) {
        if (engine::Node* change = startButton(kChangeTag)) change->setVisible(false);
        other = startButton(kReRandomTag);
    } else {
        if (engine::Node* pei = startButton(kReRandomTag)) pei->setVisible(false);
        other = startButton(kChangeTag);
    }
    engine::Node* start = startButton(kStartTag);
    const float y0 = VisibleRect::bottom().y + 5 + cardManager_->getCardHeight() + 5 + 20 + 40;
    if (start) {
        start->setPosition(VisibleRect::center().x + 65, y0);
        start->setVisible(true);
    }
    if (other) {
        // The neighbour takes its height from start, so the two stay level; y0 serves when start
        // is missing.
        other->setPosition(VisibleRect::center().x - 65, start ? start->getPositionY() : y0);
        other->setVisible(true);
    }
    startupKickoff();
}

// The own icon has a fixed place, the others are placed by their panels. The panels have to be in
// the scene before this, as a seat without one gets no icon.
void CGameScene::createStartIcon() {
    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("game_starticon.png")) {
        icon->setVisible(false);
        icon->setPosition(TableLayout::ownReadyIconPlace());
        addChild(icon, 3, kFirstReadyTag);
    }
    for (int tag = kFirstSeatTag + 1; tag < kFirstSeatTag + GameManager::kSeats; ++tag) {
        createOneStartIcon(tag);
    }
}

void CGameScene::createOneStartIcon(int seatTag) {
    engine::Node* panel = getChildByTag(seatTag);
    if (!panel) return;
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("game_starticon.png");
    if (!icon) return;
    icon->setPosition(TableLayout::readyIconPlace(seatTag - kFirstSeatTag, panel->getPosition(),
                                                  panel->getContentSize(),
                                                  icon->getContentSize().width));
    icon->setVisible(false);
    // Ready tags lie 5 above the seat tags: seat 2 gets kFirstSeatTag + 7. NTF_GameStart hides the
    // icons as kFirstReadyTag + seat, so kFirstReadyTag has to be kFirstSeatTag + 5.
    addChild(icon, 3, seatTag + 5);
}

void CGameScene::setReadyIcon(int tag, bool visible) {
    if (engine::Node* icon = getChildByTag(tag)) icon->setVisible(visible);
}

// --- chat and rule help ----------------------------------------------------------------------------

void CGameScene::CreateSkillMenu() {
    auto* item = engine::MenuItemImage::createWithFrameNames(
        "game_chat.png", "game_chatlight.png", "game_chatdark.png",
        MenuItem::bind(this, &CGameScene::menuMyChatCallback));
    if (!item) return;
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    item->setAnchorPoint(Vec2(0, 0));
    item->setPosition(VisibleRect::left().x + 56, VisibleRect::bottom().y + 170);
    // The item is hidden, not the menu, and OPE_ShowChatMenu shows the item. The rule-help button
    // does it the other way round.
    item->setVisible(false);
    menu->addChild(item, 0, kChatItemTag);
    addChild(menu, 3, kChatMenuTag);
}

void CGameScene::OPE_ShowChatMenu() {
    engine::Node* menu = getChildByTag(kChatMenuTag);
    engine::Node* item = menu ? menu->getChildByTag(kChatItemTag) : nullptr;
    if (item && !item->isVisible()) item->setVisible(true);
}

void CGameScene::CreateRuleHelpButton() {
    auto* item = engine::MenuItemImage::createWithFrameNames(
        "game_rulebtn.png", "game_rulebtn_light.png", "",
        MenuItem::bind(this, &CGameScene::menuHelpButtonCallback));
    if (!item) return;
    engine::Menu* menu = hiddenMenu();
    item->setAnchorPoint(Vec2(0.5f, 0));
    // The right edge lies 20 inside the visible edge: an item 80 wide is centred 60 from it.
    item->setPosition(VisibleRect::right().x - item->getContentSize().width / 2 - 20,
                      VisibleRect::bottom().y + 45);
    menu->addChild(item, 0, kRuleHelpItemTag);
    addChild(menu, 3, kRuleHelpMenuTag);
}

void CGameScene::OPE_ShowRuleHelpButton(bool show) {
    engine::Node* menu = getChildByTag(kRuleHelpMenuTag);
    engine::Node* item = menu ? menu->getChildByTag(kRuleHelpItemTag) : nullptr;
    if (!item) return;
    // The glow goes first in both cases: hiding needs it gone, and a repeated show would otherwise
    // add a second one.
    removeChildByTag(kRuleHelpGlowTag);
    if (!show) {
        menu->setVisible(false);
        return;
    }
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("GameRuleBtn_Ani.plist");
    if (engine::Sprite* glow = engine::Sprite::createWithSpriteFrameName("gamerule_btn_bg_1.png")) {
        glow->setAnchorPoint(Vec2(0.5f, 0));
        glow->setPosition(VisibleRect::right().x - item->getContentSize().width / 2 - 14,
                          VisibleRect::bottom().y + 25);
        // Our glow is one picture that breathes.
        glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::FadeTo::create(0.6f, 110), engine::FadeTo::create(0.6f, 255)})));
        // One below the menu's 3, which puts the glow behind the button.
        addChild(glow, 2, kRuleHelpGlowTag);
    }
    menu->setVisible(true);
}

// A layer that is already hidden stays in the scene. A visible one is stopped, hidden and removed,
// so it has to be added again before it can be shown.
void CGameScene::OPE_HideRuleHelpLayer() {
    engine::Node* layer = getChildByTag(kRuleHelpLayerTag);
    if (!layer || !layer->isVisible()) return;
    layer->stopAllActions();
    layer->setVisible(false);
    removeChild(layer);
}

void CGameScene::menuMoneyBoxCallback(engine::Ref*) {
    removeAutoPlay();
    platform::log("CGameScene: no safe-box plane factory yet");
    if (CGameConnect* connect = getGameConnect()) connect->GC_LookSafeDeposit();
    pressSound();
}

// This scene has no node 10 and no arrow: the base layer's behaviour stays for one that does.
void CGameScene::menuArrowCallback(engine::Ref* sender) { BaseGame::menuArrowCallback(sender); }
