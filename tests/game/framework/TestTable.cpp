/*
 * Builds a table layer for tests with two button menus, a clock and a hand of cards. The menus and
 * the clock start hidden, and each is added under a tag so that it can be found and shown later.
 * The card manager is created last and registered on the table, so touches reach a hand whose
 * cards already exist.
 */
#include "tests/game/framework/TestTable.h"

#include "game/framework/Clock.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"

namespace tablelayertest {

namespace {

// Returns the button so that a caller can still move it: the start menu raises its two from y 250
// to 300.
engine::MenuItem* addButton(const char* caption, int tag, engine::Menu* menu, float x) {
    auto* button =
        engine::MenuItemImage::createWithFrameNames("btn_green.png", "btn_green_light.png", "");
    engine::Sprite* words = engine::Sprite::createWithSpriteFrameName(caption);
    words->setPosition(80, 32);
    button->addChild(words);
    // With the anchor at the left edge, x is where the button begins, not its centre.
    button->setAnchorPoint(engine::Vec2(0, 0.5f));
    button->setPosition(x, 250);
    menu->addChild(button, 0, tag);
    return button;
}

}  // namespace

bool TestTable::init() {
    if (!SkGame::init()) return false;
    setTouchEnabled(true);
    engine::Menu* play = engine::Menu::create();
    play->setPosition(0, 0);
    addButton("game_pass.png", kPassTag, play, 340);
    addButton("game_tishi.png", kHintTag, play, 640);
    addButton("game_throw.png", kThrowTag, play, 830);
    play->setVisible(false);
    addChild(play, 4, kPlayMenuTag);

    // Loaded before the clock is built, because the clock's first frame is looked up by name in
    // this shared cache.
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("game_numandshareicon.plist");
    Clock* clock =
        Clock::create(engine::SpriteFrameCache::shared().spriteFrameByName("game_clock.png"),
                      "game_numandshareicon.plist", "game_numandshareicon.png", "clock_");
    clock->setVisible(false);
    addChild(clock, 4, kClockTag);

    engine::Menu* start = engine::Menu::create();
    start->setPosition(0, 0);
    addButton("game_start.png", kStartTag, start, 460)->setPositionY(300);
    addButton("game_change.png", kChangeTag, start, 660)->setPositionY(300);
    start->setVisible(false);
    addChild(start, 4, kStartLayerTag);

    auto* hand = new CCardManager(this, 64, 216, 5, 4, 0, 128, 173, 80, 110, 29, 41);
    hand->init();
    hand->createCards();
    setCardManager(hand);
    return true;
}

}  // namespace tablelayertest
