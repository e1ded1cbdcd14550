// Feeds arbitrary records from the game server to the table's card manager: the buy-three and
// tribute records, a thrown unit, the hand check and the table image of a rejoin. Every chair,
// count and card id they carry is bounded before it indexes anything, so no input may read or
// write outside the manager's arrays; the hand never holds more than 64 cards.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "game/framework/MyGameWinApp.h"
#include "game/rules/GameBieSanRuleManager.h"
#include "game/table/GameManager.h"
#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Director.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteFrameCache.h"

namespace {

// Fills the record from the input as far as it goes (the rest zero) and moves past it.
template <class Record>
void take(const uint8_t*& data, size_t& size, Record& record) {
    std::memset(&record, 0, sizeof record);
    size_t n = std::min(size, sizeof record);
    if (n > 0) std::memcpy(&record, data, n);  // an empty input has no bytes to copy
    data += n;
    size -= n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Director::shared().reset();
    engine::Scene* scene = engine::Scene::create();
    engine::Director::shared().runWithScene(scene);
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(CCardManager::kCardSheet);
    engine::Layer* layer = engine::Layer::create();
    scene->addChild(layer);
    for (int seat = 0; seat < 5; ++seat) {
        engine::Node* panel = engine::Node::create();
        panel->setContentSize(engine::Size(120, 120));
        layer->addChild(panel, 0, GameManager::kPanelTag + seat);
    }
    CGameBieSanRuleManager rules;
    auto* manager = new GameManager(layer, &rules, 64, 205, 5, 4, 0, 128, 173, 80, 110, 29, 41);
    manager->init();
    manager->createCards();

    CMyGameWinApp* app = CMyGameWinApp::sharedGpGameWinApp();
    _tagGAME_TABLE_INFO* image = static_cast<_tagGAME_TABLE_INFO*>(app->GetTableInfo());
    take(data, size, *image);
    auto buys = std::make_unique<_tagBuy3>();
    auto tribute = std::make_unique<_tagJinGong>();
    auto unit = std::make_unique<_tagUNITE_TYPE>();
    auto check = std::make_unique<_tagCHECK_CARD>();
    take(data, size, *buys);
    take(data, size, *tribute);
    take(data, size, *unit);
    take(data, size, *check);

    app->GameRun();
    manager->opeGameDXXW(image->start.currentChair);
    manager->CheckSelfCards(check.get());
    manager->createAllBuyCards(buys.get());
    manager->BuyCard3(buys.get());
    manager->createMengGongCards(tribute.get());
    manager->DealMengGong(tribute.get());
    manager->createKeGongCards(tribute.get());
    manager->DealKeGong(tribute.get());
    manager->createThrowCards(unit->type, *unit);
    manager->createOtherCards(unit->mask, *unit, true);
    manager->OnMyReMindEx(*unit);
    manager->havenoBigger(*unit);
    manager->OPE_UpdataGrayCards();
    manager->opeSeclectMinUnite();
    if (manager->getHand().size() > SK_HAND_SLOTS) std::abort();
    engine::FrameDriver::frames(2);

    manager->release();
    CMyGameWinApp::purgeGpGameWinApp();
    engine::Director::shared().reset();
    engine::SpriteFrameCache::shared().reset();
    return 0;
}
