// A button disabled without a picture of its own shows a grey copy of its normal picture, also
// when it is disabled while held, its normal picture hidden behind the pressed one (the deng-ji
// button of the call, disabled as the hand greys, drew nothing then).
#include <string>
#include <vector>

#include "game/table/CMyBtnSprite.h"
#include "game/table/CMyMenuItemSprite.h"
#include "game/table/SpriteCopies.h"
#include "platform/engine/Image.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Menu.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"
#include "platform/render/Renderer.h"
#include "tests/platform/engine/EngineTest.h"
#include "tests/platform/render/Screenshot.h"

namespace {

using Pixels = std::vector<uint8_t>;

class DisabledButtonTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The caches are shared by the whole process, so they are emptied on both sides of a test;
        // pictures left by another test could otherwise answer the lookups here.
        engine::SpriteFrameCache::shared().reset();
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile("game_btn.plist");
        engine::TextureCache::shared().reset();
        render::Renderer::install();
    }
    void TearDown() override {
        // The painter is static too and is taken away before the caches are emptied; the base
        // class goes last, mirroring SetUp.
        engine::RenderTexture::setPainter(nullptr);
        engine::TextureCache::shared().reset();
        engine::SpriteFrameCache::shared().reset();
        EngineTest::TearDown();
    }
    // No disabled picture is passed, so whatever getDisabledImage later returns was made by the
    // item itself.
    static CMyMenuItemSprite* dengJi() {
        return CMyMenuItemSprite::create(CMyGreenNormalBtnSprite::create("game_dengji.png"),
                                         CMyGreenPressBtnSprite::create("game_dengji.png"),
                                         nullptr, nullptr);
    }
};

TEST_F(DisabledButtonTest, ADisabledButtonShowsItsNormalPictureInGreyHeldOrNot) {
    Pixels grey = SpriteToImage(CMyGreenNormalBtnSprite::create("game_dengji.png"), true)->getData();
    GreyPixels(grey);
    size_t shown = 0;
    // Every fourth byte from 3 is a pixel's alpha. With four bytes a pixel, size / 8 is half the
    // pixels: 4000 pixels give 16000 bytes, and more than 2000 must show. Without this check two
    // blank pictures would compare equal and pass.
    for (size_t at = 3; at < grey.size(); at += 4) shown += grey[at] != 0;
    ASSERT_GT(shown, grey.size() / 8) << "the normal picture has pixels";

    auto* felt = engine::LayerColor::create(engine::Color4B(20, 70, 50, 255), 1280, 720);
    scene->addChild(felt);
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    felt->addChild(menu);
    struct Case {
        const char* what;
        bool held;
    };
    const Case cases[] = {{"disabled at rest", false}, {"disabled while held", true}};
    for (int i = 0; i < 2; ++i) {
        const Case& c = cases[i];
        CMyMenuItemSprite* item = dengJi();
        item->setPosition(400 + 480.0f * i, 360);
        menu->addChild(item);
        // The order matters: selecting hides the normal picture, the item is disabled in that
        // state, and the release comes only afterwards. The release must not bring the normal
        // picture back over the grey one.
        if (c.held) item->setSelected(true);
        item->setEnabled(false);
        if (c.held) item->setSelected(false);
        auto* disabled = dynamic_cast<engine::Sprite*>(item->getDisabledImage());
        ASSERT_NE(disabled, nullptr) << c.what;
        EXPECT_TRUE(disabled->isVisible()) << c.what;
        EXPECT_FALSE(item->getNormalImage()->isVisible()) << c.what;
        // Compares every byte, so a copy that is blank, coloured or of another size fails.
        EXPECT_EQ(*disabled->getImageTexture()->getPixels(), grey) << c.what;
    }
    // Nothing is asserted on the screenshot; it is there to be looked at.
    rendertest::writeScreen(*scene, TABLE_TEST_DIR, "disabled_buttons.png");
}

}  // namespace
