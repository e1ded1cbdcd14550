#include "tests/game/framework/TableLayerTest.h"

#include "common/text/StringUtils.h"
#include "game/framework/CCardManager.h"
#include "platform/base/Clock.h"
#include "platform/engine/AnimationCache.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/NotificationCenter.h"

namespace tablelayertest {

using engine::Vec2;

namespace {

engine::MenuItem* addButton(const char* caption, int tag, engine::Menu* menu, float x) {
    auto* button = engine::MenuItemImage::createWithFrameNames("btn_green.png",
                                                               "btn_green_light.png", "");
    engine::Sprite* words = engine::Sprite::createWithSpriteFrameName(caption);
    words->setPosition(80, 32);
    button->addChild(words);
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
    addButton("game_pass.png", kPassTag, play, 460);
    addButton("game_tishi.png", kHintTag, play, 640);
    addButton("game_throw.png", kThrowTag, play, 820);
    play->setVisible(false);
    addChild(play, 4, kPlayMenuTag);

    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("game_numandshareicon.plist");
    Clock* clock =
        Clock::create(engine::SpriteFrameCache::shared().spriteFrameByName("game_clock.png"),
                      "game_numandshareicon.plist", "game_numandshareicon.png", "clock_");
    clock->setVisible(false);
    addChild(clock, 4, kClockTag);

    engine::Menu* start = engine::Menu::create();
    start->setPosition(0, 0);
    addButton("game_start.png", kStartTag, start, 640)->setPositionY(300);
    addButton("game_change.png", kChangeTag, start, 820)->setPositionY(300);
    start->setVisible(false);
    addChild(start, 4, kStartLayerTag);

    auto* hand = new CCardManager(this, 64, 216, 5, 4, 0, 128, 173, 80, 110, 29, 41);
    hand->init();
    hand->createCards();
    setCardManager(hand);
    return true;
}

void TableLayerTest::SetUp() {
    EngineTest::SetUp();
    engine::FrameDriver::reset();
    platform::Clock::setFixed(1700000000);
    SK_InstallCardFunctions(SK_DefaultCardFunctions());
    engine::SpriteFrameCache::shared().reset();
    engine::AnimationCache::shared().reset();
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(CCardManager::kCardSheet);
    StringUtils::sharedStringUtils()->loadString(StringUtils::kGameStrings);
    seatAt(0);
    request = std::make_unique<CMyRequest>(client);
    table = TestTable::create();
    ASSERT_NE(table, nullptr);
    table->setGameConnect(request.get());
    request->setTableLayer(table);
    scene->addChild(table);
}

void TableLayerTest::TearDown() {
    scene->removeAllChildren();
    request.reset();
    engine::NotificationCenter::reset();
    engine::SpriteFrameCache::shared().reset();
    engine::AnimationCache::shared().reset();
    engine::FrameSizes::shared().reset();
    platform::Clock::useSystem();
    EngineTest::TearDown();
}

void TableLayerTest::seatAt(int own) {
    GameData::sharedGameData()->clearGamePlayer();
    hall.chairNo = own;
    for (int chair = 0; chair < 5; ++chair) {
        const int userId = chair == own ? 501 : 601 + chair;
        _tagSOLO_PLAYER player = soloPlayer(userId, chair, chair == own ? "me" : "p");
        GameData::sharedGameData()->addGamePlayerBySoloPlayer(&player);
    }
}

void TableLayerTest::answer() {
    app->GetResponse()->setResponse(WAITING_NOTHING);
    table->stopUnexpectionAni();
}

std::string TableLayerTest::toastText() const {
    engine::Node* toast = table->getChildByTag(Toast::kTag);
    if (!toast) return std::string();
    for (engine::Node* child : toast->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) return label->getString();
    }
    return std::string();
}

std::string TableLayerTest::text(const char* key) { return StringUtils::getStringById(key); }

CCard* TableLayerTest::handCard(int id) const {
    for (CCard* card : table->getCardManager()->getHand()) {
        if (card->getId() == id) return card;
    }
    return nullptr;
}

void TableLayerTest::advance(double seconds) { engine::FrameDriver::advance(seconds); }

}  // namespace tablelayertest
