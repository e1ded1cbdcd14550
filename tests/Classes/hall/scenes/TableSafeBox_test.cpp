// The table framework's safe-box button opens the hall's plane once the hall has installed it.
#include "Classes/hall/scenes/HallMoneyBoxPlane.h"
#include "game/framework/BaseGame.h"
#include "game/framework/MyGameWinApp.h"
#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Director.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/RenderTexture.h"
#include "tests/Classes/hall/scenes/ScreenKit.h"
#include "tests/peers/TestSettings.h"

namespace moneytest {
namespace {

// A table layer of the framework, without a game connection.
class PlainTable : public BaseGame {
public:
    static PlainTable* create() { return engine::createDefault<PlainTable>(); }
    // Hands the framework the shared application object, which the test purges at the end.
    CGameWinApp* GetGameWinApp() override { return CMyGameWinApp::sharedGpGameWinApp(); }
    void updatePlayer(int, int) override {}
};

TEST(TableSafeBox, TheTableOpensTheHallsPlane) {
    ASSERT_TRUE(peers::loadTestSettings());
    // The director is shared by the whole process, so scenes left by an earlier test are cleared
    // before this one builds its own.
    engine::Director::shared().reset();
    render::Renderer::install();
    engine::Scene* scene = engine::Scene::create();
    engine::Node* lobby = engine::LayerColor::create(engine::Color4B(20, 60, 40, 255), 1280, 720);
    scene->addChild(lobby);
    engine::Director::shared().runWithScene(scene);
    engine::Director::shared().step(0);
    // This has to come before startupMoneyBox: the table makes its plane through the installed
    // factory and so gets the hall's type without naming it.
    HallMoneyBoxPlane::install();
    PlainTable* table = PlainTable::create();
    ASSERT_NE(table, nullptr);
    lobby->addChild(table, 1);
    table->startupMoneyBox(800, 0);
    // The cast matters as much as the tag, because a plane of another type at tag 2 would give
    // null here.
    auto* plane = dynamic_cast<HallMoneyBoxPlane*>(table->getChildByTag(2));
    ASSERT_NE(plane, nullptr) << "the hall's plane at tag 2";
    EXPECT_EQ(plane->getZOrder(), 90);
    EXPECT_EQ(plane->amountText(), "800") << "the shortfall is the preset amount";
    plane->updateBoxDeposit(64000, 0);
    shoot(scene, "hall_safebox_table.png");
    // The table goes before the application object it refers to. The factory and the painter are
    // shared by the process, so both are cleared to keep them from reaching later tests, and the
    // pool is drained last.
    table->removeFromParent();
    CMyGameWinApp::purgeGpGameWinApp();
    MoneyBoxPlane::installFactory(nullptr);
    engine::RenderTexture::setPainter(nullptr);
    engine::Director::shared().reset();
    engine::AutoreleasePool::shared().drain();
}

}  // namespace
}  // namespace moneytest
