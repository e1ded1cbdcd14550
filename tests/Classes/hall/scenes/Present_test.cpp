// The lobby's present against the stand-in activity service: granted once, refused after,
// and a failed request keeping the button for another try.
#include "Classes/hall/scenes/DituiDialog.h"
#include "Classes/hall/scenes/HallPresent.h"
#include "Classes/hall/scenes/HallWebUrls.h"
#include "common/config/Settings.h"
#include "platform/engine/UserDefault.h"
#include "platform/http/HttpClient.h"
#include "tests/Classes/hall/scenes/MoneyLobby.h"
#include "tests/peers/web/WebPeer.h"

namespace moneytest {
namespace {

// Adds the web peer and two plain nodes that take the place of the lobby's buttons, so the tests
// can watch what a press does to their visibility.
class PresentTest : public MoneyLobbyTest {
protected:
    void SetUp() override {
        MoneyLobbyTest::SetUp();
        ASSERT_TRUE(web.start());
        Settings::shared().set(hallweb::kActivityBaseSetting, web.base());
        button = engine::Node::create();
        checkIn = engine::Node::create();
        // Hidden from the start, so a visible node later can only be the work of a granted
        // present.
        checkIn->setVisible(false);
        lobby->addChild(button);
        lobby->addChild(checkIn);
    }
    void TearDown() override {
        // No request may be left open when the peer stops and the base takes the lobby off its
        // scene.
        engine::HttpClient::reset();
        web.stop();
        MoneyLobbyTest::TearDown();
    }
    // The present pressed, until its dialog; the dialog's text.
    std::string press() {
        // The dialog of an earlier press is taken away first; the wait below would otherwise end
        // at once and read the old text.
        lobby->removeChildByTag(hallpresent::kDialogTag);
        hallpresent::onPresent(lobby, button, checkIn);
        EXPECT_TRUE(pumpUntil([&] { return lobby->getChildByTag(hallpresent::kDialogTag); }));
        return labelText(lobby->getChildByTag(hallpresent::kDialogTag), dituiDialog::kTextTag);
    }
    int claimed() { return engine::UserDefault::shared().getIntegerForKey(hallpresent::kClaimedKey); }

    peers::WebPeer web{peers::WebPeerOptions{}};
    engine::Node* button = nullptr;
    engine::Node* checkIn = nullptr;
};

TEST_F(PresentTest, GrantedOnceThenRefused) {
    logOn("alice", "secret1");
    // Holds for one request: status 200 with nothing in it. The next press gets the service's own
    // answer.
    web.failNext("/Promote/EActiveAwardPrizes", 200, "");
    EXPECT_EQ(press(), StringUtils::getStringById("HLS_ROOM_DITUI_FAILED")) << "an empty body";
    EXPECT_TRUE(button->isVisible()) << "kept for another try";
    EXPECT_EQ(claimed(), 0);

    EXPECT_EQ(press(), StringUtils::getStringById("HLS_ROOM_DITUI_SUCCEED"));
    shoot(scene, "hall_present.png");
    EXPECT_FALSE(button->isVisible());
    EXPECT_TRUE(checkIn->isVisible()) << "the top row's check-in button takes its place";
    EXPECT_EQ(claimed(), 1);

    // Shown again by hand, since the grant hid it. That it is still visible afterwards means a
    // refusal leaves it alone.
    button->setVisible(true);
    EXPECT_EQ(press(), StringUtils::getStringById("HLS_ROOM_DITUI_FAILED")) << "claimed already";
    EXPECT_TRUE(button->isVisible());
}

TEST_F(PresentTest, AFailedRequestChangesNothing) {
    logOn("alice", "secret1");
    // A failed request shows no dialog to wait for. Its end is seen instead when the lobby's count
    // of references is back at the number from before the press.
    const unsigned references = lobby->referenceCount();
    web.failNext("/Promote/EActiveAwardPrizes", 503, "busy");
    // Called directly, because press() waits for a dialog and none comes here.
    hallpresent::onPresent(lobby, button, checkIn);
    ASSERT_TRUE(pumpUntil([&] { return lobby->referenceCount() == references; }));
    EXPECT_EQ(lobby->getChildByTag(hallpresent::kDialogTag), nullptr);
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(claimed(), 0);
    EXPECT_FALSE(lobby->isUnexpectionLayerVisible());
}

}  // namespace
}  // namespace moneytest
