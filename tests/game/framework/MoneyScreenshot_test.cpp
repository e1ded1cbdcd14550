// The money dialogs over the table, drawn by the renderer: the too-low deposit dialog and the
// quick-pay plane with its four offers.
#include <cstdio>

#include "game/framework/SkyPayPlane.h"
#include "tests/game/framework/TableLayerTest.h"
#include "tests/platform/render/Screenshot.h"

namespace {

using tablelayertest::TableLayerTest;

class MoneyScreenshot : public TableLayerTest {
protected:
    // Draws the scene into screens/<name>.png and prints the path.
    void shoot(const char* name) {
        frames(3);
        rendertest::writeScreen(*scene, FRAMEWORK_TEST_DIR, std::string(name) + ".png");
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
