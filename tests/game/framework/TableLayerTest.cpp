/*
 * Puts a table on the running scene for each test and gives the tests short ways to seat players,
 * answer a waited request and read what is shown. SetUp() fixes the clock and resets the shared
 * engine caches before it seats the players and creates the table, because these outlive a single
 * test. The table and the request are then pointed at each other. TearDown() empties the scene
 * before it destroys the request, then resets the shared state and gives the clock back to the
 * system.
 */
#include "tests/game/framework/TableLayerTest.h"

#include "common/text/StringUtils.h"
#include "game/framework/CCardManager.h"
#include "platform/base/Clock.h"
#include "platform/engine/AnimationCache.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/NotificationCenter.h"

namespace tablelayertest {

using engine::Vec2;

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

// The user ids tell the chairs apart: seatAt(2) gives 601, 602, 501, 604 and 605 for chairs 0 to
// 4. The old list is cleared first, so a test can call this again to move the own seat.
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

// Takes the first label among the toast's children. The result is empty both when no toast is up
// and when it has no label.
std::string TableLayerTest::toastText() const {
    engine::Node* toast = table->getChildByTag(Toast::kTag);
    if (!toast) return std::string();
    for (engine::Node* child : toast->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) return label->getString();
    }
    return std::string();
}

std::string TableLayerTest::text(const char* key) {
    return StringUtils::getStringById(key);
}

CCard* TableLayerTest::handCard(int id) const {
    for (CCard* card : table->getCardManager()->getHand()) {
        if (card->getId() == id) return card;
    }
    return nullptr;
}

void TableLayerTest::advance(double seconds) {
    engine::FrameDriver::advance(seconds);
}

}  // namespace tablelayertest
