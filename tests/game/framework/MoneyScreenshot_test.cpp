// The money dialogs over the table, drawn by the renderer: the too-low deposit dialog and the
// quick-pay plane with its four offers.
#include <cstdio>
#include <filesystem>

#include "game/framework/SkyPayPlane.h"
#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"
#include "tests/game/framework/TableLayerTest.h"

namespace {

using tablelayertest::TableLayerTest;

class MoneyScreenshot : public TableLayerTest {
protected:
    // Draws the scene into screens/<name>.png and prints the path.
    void shoot(const char* name) {
        frames(3);
        render::Canvas canvas(1280, 720);
        render::Renderer::renderScene(*scene, canvas);
        std::filesystem::create_directories(FRAMEWORK_TEST_DIR "/screens");
        const std::string path = std::string(FRAMEWORK_TEST_DIR "/screens/") + name + ".png";
        ASSERT_TRUE(canvas.writePng(path));
        std::printf("%s: %s\n", name, path.c_str());
    }
};

TEST_F(MoneyScreenshot, TheDepositTooLowDialogOverTheTable) {
    table->onStartFailed(2000, 0);
    ASSERT_NE(table->getChildByTag(BaseGame::kDialogTag), nullptr);
    shoot("table_deposit_low");
}

TEST_F(MoneyScreenshot, TheQuickPayPlaneWithItsOffers) {
    table->onStartupSkyPay();
    shoot("table_quick_pay");
}

}  // namespace
