/*
 * Exercises the engine's widgets without a screen: each test sets one up, then reads back the
 * state it recorded or the pixels it produced. Widgets that depend on a stage are hung into the
 * scene of the fixture. The picture test goes furthest, saving a PNG and taking it apart chunk by
 * chunk with word() and zlib. The writable path, the painter and the audio player are shared
 * between tests, so a test that changes one puts it back or shuts it down at its end.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/engine/AudioPlayer.h"
#include "platform/engine/ClippingNode.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/PngWriter.h"
#include "platform/engine/ProgressTimer.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/WebView.h"
#include "tests/platform/engine/EngineTest.h"
#include "tests/platform/engine/TempFolder.h"

namespace {

using namespace engine;
using enginetest::EngineTest;

class WidgetsTest : public EngineTest {};

TEST_F(WidgetsTest, ColourLayersCoverTheWindowUnlessSized) {
    // Created without a size, the layer takes the 1280 by 720 of the window. The fourth colour
    // component doubles as the opacity.
    LayerColor* veil = LayerColor::create(Color4B(0, 0, 0, 153));
    EXPECT_EQ(veil->getContentSize(), Size(1280, 720));
    EXPECT_EQ(veil->getOpacity(), 153);
    EXPECT_EQ(veil->getColor4B(), Color4B(0, 0, 0, 153));
    EXPECT_EQ(LayerColor::create(Color4B(1, 2, 3, 4), 10, 20)->getContentSize(), Size(10, 20));
}

TEST_F(WidgetsTest, ClippingNodesClipToTheirStencilRectangle) {
    DrawNode* stencil = DrawNode::create();
    // Covers x from 0 to 640, so the point at 100 is shown and the one at 700 is not, until
    // inverting swaps the two.
    stencil->drawSolidRect(Vec2(0, 0), Vec2(640, 720), Color4B(255, 255, 255, 255));
    ClippingNode* clip = ClippingNode::create(stencil);
    EXPECT_EQ(clip->getClipRect(), Rect(0, 0, 640, 720));
    EXPECT_TRUE(clip->isPointShown(Vec2(100, 100)));
    EXPECT_FALSE(clip->isPointShown(Vec2(700, 100)));
    clip->setInverted(true);
    EXPECT_TRUE(clip->isPointShown(Vec2(700, 100)));
    clip->setAlphaThreshold(0.05f);
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.05f);
    // A stencil that is no drawing clips to its content box, moved with it.
    Node* box = Node::create();
    box->setContentSize(Size(50, 50));
    box->setPosition(10, 20);
    clip->setStencil(box);
    EXPECT_EQ(clip->getClipRect(), Rect(10, 20, 50, 50));
    // The stencil joins the stage with its clipping node.
    scene->addChild(clip);
    EXPECT_TRUE(box->isRunning());
    // The stencil was not added to the scene itself, so it has to leave the stage along with the
    // node it clips for.
    clip->removeFromParent();
    EXPECT_FALSE(box->isRunning());
}

TEST_F(WidgetsTest, ProgressTimersClampTheirPercentage) {
    // The timer has no size of its own and reports that of the sprite, 300 by 20.
    ProgressTimer* bar = ProgressTimer::create(Sprite::create("bar.png", Rect(0, 0, 300, 20)));
    bar->setType(ProgressTimer::Type::Bar);
    bar->setMidpoint(Vec2(0, 0.5f));
    bar->setBarChangeRate(Vec2(1, 0));
    EXPECT_EQ(bar->getContentSize(), Size(300, 20));
    // Values outside 0 to 100 are pulled to the nearer end: 140 becomes 100 and -1 becomes 0.
    bar->setPercentage(140);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
    bar->setPercentage(-1);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
}

TEST_F(WidgetsTest, WebViewsRecordPagesAndHistory) {
    WebView* web = WebView::create();
    std::vector<std::string> finished;
    web->setOnPageFinished([&](const std::string& url) { finished.push_back(url); });
    web->setRect(Rect(10, 10, 400, 300));
    web->setVisible(true);
    EXPECT_FALSE(web->canGoBack());
    web->loadURL("http://127.0.0.1/a");
    web->loadURL("http://127.0.0.1/b");
    ASSERT_TRUE(web->canGoBack());
    // Going back counts as loading the page again. With the reload further down, the call-back
    // hears five pages from three addresses: a, b, a again, c, and c once more.
    web->goBack();
    EXPECT_EQ(web->getURL(), "http://127.0.0.1/a");
    web->loadURL("http://127.0.0.1/c");  // drops "b" from the history
    web->reload();
    EXPECT_EQ(web->getHistory(),
              (std::vector<std::string>{"http://127.0.0.1/a", "http://127.0.0.1/c"}));
    EXPECT_EQ(finished, (std::vector<std::string>{"http://127.0.0.1/a", "http://127.0.0.1/b",
                                                  "http://127.0.0.1/a", "http://127.0.0.1/c",
                                                  "http://127.0.0.1/c"}));
    EXPECT_EQ(web->getRect(), Rect(10, 10, 400, 300));
}

// Reads four bytes with the highest first, the order PNG uses for lengths, sizes and checksums: 0,
// 0, 0, 3 gives 3. The casts come before the shifts because a byte widens to a signed int, which a
// value of 128 or more would overflow at 24 bits. The caller makes sure that at + 3 is inside the
// vector.
uint32_t word(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 |
           uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

TEST_F(WidgetsTest, RenderTexturesSaveAValidPngOfTheirSize) {
    enginetest::TempFolder folder;
    FileUtils::shared().setWritablePath(folder.path());
    RenderTexture* picture = RenderTexture::create(3, 2);
    picture->clear(Color4B(10, 20, 30, 255));
    ASSERT_TRUE(picture->saveToFile("shot.png"));
    std::ifstream in(picture->getSavedPath("shot.png"), std::ios::binary);
    std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    // The signature takes 8 bytes, the IHDR chunk 25, and IDAT and IEND at least 12 each. The
    // check also covers the fixed offsets read below.
    ASSERT_GT(png.size(), 8u + 25 + 12 + 12);
    EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
    // Offset 16 is the 8-byte signature, then the chunk's length and type of 4 bytes each.
    EXPECT_EQ(word(png, 16), 3u);  // IHDR width and height
    EXPECT_EQ(word(png, 20), 2u);
    // Every chunk's CRC holds, and the image data inflates to the rows.
    std::vector<uint8_t> pixels;
    // A chunk is length, type, data and CRC, so it takes 12 bytes besides its data; the first one
    // follows the signature.
    for (size_t at = 8; at < png.size();) {
        uint32_t length = word(png, at);
        // Stops before the checksum and the data are read past the end on a wrong length.
        ASSERT_LE(at + 12 + length, png.size());
        // The CRC covers the type and the data but not the length field, hence the start at + 4
        // and the 4 extra bytes.
        uLong crc = crc32(0, png.data() + at + 4, length + 4);
        EXPECT_EQ(word(png, at + 8 + length), crc);
        if (std::memcmp(png.data() + at + 4, "IDAT", 4) == 0) {
            // Two rows, each a filter byte and three pixels of four bytes: 2 * (1 + 12) = 26.
            // Inflating to more than that makes uncompress() fail. Each IDAT is inflated by
            // itself, which suits a picture this small held in one chunk.
            std::vector<uint8_t> raw(2 * (1 + 3 * 4));
            uLongf size = raw.size();
            ASSERT_EQ(uncompress(raw.data(), &size, png.data() + at + 8, length), Z_OK);
            EXPECT_EQ(size, raw.size());
            pixels = raw;
        }
        at += 12 + length;
    }
    ASSERT_EQ(pixels.size(), 26u);
    EXPECT_EQ(pixels[0], 0);  // filter byte
    // After the filter byte come the first pixel's four components, so index 1 is its red and
    // index 4 its alpha.
    EXPECT_EQ(pixels[1], 10);
    EXPECT_EQ(pixels[4], 255);
    EXPECT_EQ(RenderTexture::create(0, 5), nullptr);
    // Lets go of the path before the temporary folder is deleted.
    FileUtils::reset();
}

TEST_F(WidgetsTest, RenderTexturesDrawThroughTheInstalledPainter) {
    RenderTexture* picture = RenderTexture::create(2, 2);
    std::vector<Node*> painted;
    // The painter is shared by the render textures and captures a local by reference, so it is
    // taken out again before the test returns.
    RenderTexture::setPainter([&](Node* node, std::vector<uint8_t>& rgba, unsigned, unsigned) {
        painted.push_back(node);
        rgba[0] = 99;
    });
    picture->visit(scene);  // outside begin/end: nothing
    picture->begin();
    picture->visit(scene);
    picture->end();
    RenderTexture::setPainter(nullptr);
    // One entry for two visits: the one before begin() did not reach the painter.
    EXPECT_EQ(painted, (std::vector<Node*>{scene}));
    EXPECT_EQ(picture->getPixels()[0], 99);
}

TEST_F(WidgetsTest, TheAudioPlayerRecordsWhatItIsAsked) {
    AudioPlayer& audio = AudioPlayer::shared();
    audio.playBackgroundMusic("sound/BG.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicLooping());
    unsigned first = audio.playEffect("sound/android/a.ogg");
    unsigned second = audio.playEffect("sound/android/b.ogg", true);
    // 0 is not a valid effect id, so callers can tell a started effect from none.
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    // Stopping goes by id and leaves the looping second effect alone.
    audio.stopEffect(first);
    EXPECT_EQ(audio.getPlayingEffects().count(first), 0u);
    EXPECT_TRUE(audio.getPlayingEffects().at(second).loop);
    audio.preloadEffect("x.ogg");
    EXPECT_TRUE(audio.isEffectLoaded("x.ogg"));
    audio.unloadEffect("x.ogg");
    EXPECT_FALSE(audio.isEffectLoaded("x.ogg"));
    // A played effect stays loaded after it stopped, until it is unloaded.
    EXPECT_TRUE(audio.isEffectLoaded("sound/android/a.ogg"));
    audio.unloadEffect("sound/android/a.ogg");
    EXPECT_FALSE(audio.isEffectLoaded("sound/android/a.ogg"));
    EXPECT_TRUE(audio.isEffectLoaded("sound/android/b.ogg"));
    // Volumes above 1 are held at 1.
    audio.setEffectsVolume(1.5f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1);
    // Ends music and effects alike; the same player object can still be asked about its state
    // afterwards.
    AudioPlayer::end();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.getPlayingEffects().empty());
    EXPECT_TRUE(audio.isShutDown());
}

}  // namespace
