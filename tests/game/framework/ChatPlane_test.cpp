// The chat panel and the chat bubble.
#include <string>
#include <vector>

#include "common/text/Charset.h"
#include "common/text/StringUtils.h"
#include "game/framework/ChatDelegate.h"
#include "game/framework/ChatPlane.h"
#include "game/framework/ChatTip.h"
#include "platform/base/Clock.h"
#include "platform/engine/FrameDriver.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/VisibleRect.h"
#include "tests/platform/engine/EngineTest.h"
#include "tests/platform/engine/Fingers.h"

namespace {

using engine::Vec2;

// Stands in for the table and keeps a copy of each text in the order sent, as the bytes the panel
// hands over.
struct Sent : ChatDelegate {
    void chatToTable(const char* text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

class ChatPlaneTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FrameDriver::reset();
        // With time fixed, the rate limit depends only on the seconds a test adds through
        // advance().
        platform::Clock::setFixed(1700000000);
        StringUtils::sharedStringUtils()->loadString(StringUtils::kGameStrings);
    }
    void TearDown() override {
        // The fixed time is global and would otherwise carry over into later tests.
        platform::Clock::useSystem();
        engine::SpriteFrameCache::shared().reset();
        EngineTest::TearDown();
    }
    // Makes a panel with nine phrases that reports to sent, and puts it into the scene. Being in
    // the scene is what isOpen() tests, as the panel closes by leaving its parent.
    ChatPlane* open(bool admin = false, bool member = false) {
        ChatPlane* plane = ChatPlane::create(admin, member, 9);
        plane->setDelegate(&sent);
        scene->addChild(plane);
        return plane;
    }
    bool isOpen(ChatPlane* plane) const { return plane->getParent() != nullptr; }
    Sent sent;
};

TEST_F(ChatPlaneTest, ALongTextIsCutOnAWholeCharacter) {
    const std::string chinese = "汉字";  // two GBK characters of two bytes
    struct Case {
        const char* name;
        bool member;
        std::string typed;
        size_t bytes;  // GBK bytes sent
    };
    // The limit is 250 bytes for a member and 60 for others, counted in GBK. After 59 letters the
    // first Chinese character would take bytes 60 and 61, so it is dropped whole and 59 bytes go
    // out; "ok" and two characters make 2 + 4 = 6.
    const Case cases[] = {
        {"a member's 300 bytes", true, std::string(300, 'a'), 250},
        {"a non-member's 300 bytes", false, std::string(300, 'a'), 60},
        // Regression: the cut fell inside the character that straddles byte 60.
        {"a character across the limit", false, std::string(59, 'a') + chinese, 59},
        {"a member's character across the limit", true, std::string(249, 'a') + chinese, 249},
        {"a short text whole", false, "ok" + chinese, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sent.texts.clear();
        // Moves well past the one-second limit, so that only the length decides what each case
        // sends.
        platform::Clock::advance(5);
        ChatPlane* plane = open(false, c.member);
        plane->getEditBox()->setText(c.typed);
        plane->sendChatMessage(nullptr);
        ASSERT_EQ(sent.texts.size(), 1u);
        EXPECT_EQ(sent.texts[0].size(), c.bytes);
        EXPECT_FALSE(isOpen(plane));
    }
}

// Sending closes the panel; the same panel opened again keeps the time of its last message.
TEST_F(ChatPlaneTest, ASecondSendWithinASecondIsHeldBackUnlessForAnAdministrator) {
    for (bool admin : {false, true}) {
        SCOPED_TRACE(admin ? "administrator" : "player");
        sent.texts.clear();
        ChatPlane* plane = open(admin);
        // Holds the panel through the loop, as every successful send takes it out of the scene
        // that owns it.
        plane->retain();
        plane->getEditBox()->setText("one");
        plane->sendChatMessage(nullptr);
        struct Step {
            double later;
            size_t sentByPlayer;
        };
        // The first text went out at second 0. Tries at 0 and at exactly 1 second are held back,
        // and the one at 2 goes through. It also shows that a held-back try does not restart the
        // wait: counted from the try at 1, the last would still be too early.
        for (const Step& step : {Step{0, 1}, Step{1, 1}, Step{1, 2}}) {
            platform::Clock::advance(step.later);
            // A held-back try leaves the panel in the scene, so it is added again only after a
            // send closed it.
            if (!isOpen(plane)) scene->addChild(plane);
            plane->sendChatMessage(nullptr);
            const size_t expected = admin ? sent.texts.size() : step.sentByPlayer;
            EXPECT_EQ(sent.texts.size(), expected);
            EXPECT_EQ(isOpen(plane), !admin && expected == 1);
        }
        // An administrator's first text and all three later tries go out, making 4.
        EXPECT_EQ(sent.texts.size(), admin ? 4u : 2u);
        if (isOpen(plane)) plane->removeFromParent();
        plane->release();
    }
}

TEST_F(ChatPlaneTest, EmptyTextClosesWithoutSending) {
    ChatPlane* plane = open();
    plane->sendChatMessage(nullptr);
    EXPECT_TRUE(sent.texts.empty());
    EXPECT_FALSE(isOpen(plane));
}

TEST_F(ChatPlaneTest, APhraseIsSentAndClosesThePanelEvenWhenHeldBack) {
    ChatPlane* plane = open();
    plane->getEditBox()->setText("first");
    plane->sendChatMessage(nullptr);
    scene->addChild(plane);
    engine::TableViewCell* cell = plane->getTableView()->cellAtIndex(2);
    ASSERT_NE(cell, nullptr);
    // No time has passed since the first text, so the phrase fills the edit box but is not sent.
    // The panel closes all the same, unlike after a held-back typed text.
    plane->tableCellTouched(plane->getTableView(), cell);
    EXPECT_EQ(plane->getEditBox()->getText(), StringUtils::getStringById("G_CHAT_2"));
    EXPECT_EQ(sent.texts.size(), 1u);  // held back by the rate limit
    EXPECT_FALSE(isOpen(plane));
    platform::Clock::advance(2);
    ChatPlane* next = open();
    next->tableCellTouched(next->getTableView(), next->getTableView()->cellAtIndex(0));
    ASSERT_EQ(sent.texts.size(), 2u);
    const std::string phrase = StringUtils::getStringById("G_CHAT_0");
    // The edit box holds the phrase as loaded, while the delegate receives it converted, so the
    // expected text is converted too.
    EXPECT_EQ(sent.texts[1], Charset::convert(2, phrase.data(), phrase.size()));
}

TEST_F(ChatPlaneTest, ATouchInsideTheBoardKeepsThePanelAndOneOutsideClosesIt) {
    ChatPlane* plane = open();
    EXPECT_EQ(plane->numberOfCellsInTableView(plane->getTableView()), 9u);
    const engine::Size board = plane->getChildByTag(ChatPlane::kBoardTag)->getContentSize();
    // Two units inside the left edge of the centred board, so a touch area narrower than the board
    // would fail here.
    enginetest::Fingers::tap(engine::VisibleRect::center() + Vec2(2 - board.width / 2, 0));
    EXPECT_TRUE(isOpen(plane));
    enginetest::Fingers::tap(Vec2(5, 5));
    EXPECT_FALSE(isOpen(plane));
}

TEST_F(ChatPlaneTest, TheBubbleShowsSixSecondsFromItsLastText) {
    ChatTip* tip = ChatTip::create("game_chatTip.png");
    scene->addChild(tip);
    EXPECT_FALSE(tip->isVisible());
    tip->show("hello");
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->getLabel()->getString(), "hello");
    // Four seconds, a new text and four more make 8 from the first text but 4 from the last, so
    // the bubble must still be up; 2.1 more pass the six.
    engine::FrameDriver::advance(4);
    tip->show("again");
    engine::FrameDriver::advance(4);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->getLabel()->getString(), "again");
    engine::FrameDriver::advance(2.1);
    EXPECT_FALSE(tip->isVisible());
}

}  // namespace
