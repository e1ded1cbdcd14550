// The table chat: the panel's faces, quick phrases, rate limit and cut, and what the table
// does with the lines that arrive (faces at the seats, spoken phrases, toasts and bubbles).
#include <cstring>

#include "common/ui/Toast.h"
#include "game/table/CMyChatPlane.h"
#include "game/table/CMyChatTip.h"
#include "game/table/ChatFaces.h"
#include "game/table/QuickChat.h"
#include "platform/engine/EditBox.h"
#include "platform/engine/Menu.h"
#include "tests/game/table/SidePanelTest.h"

namespace {

using sidepanels::gbk;

// A chat record of notification 211200: word 0 the sender, word 2 the kind, the text at 36.
std::string chatRecord(int sender, int kind, const std::string& text, size_t textBytes = 128) {
    // The zero fill ends a text shorter than its field, while one that fills the field has no end.
    // The record is only as long as the field asked for: textBytes 4 gives 40 bytes and keeps
    // "abcd" of "abcd>ef".
    std::string record(36 + textBytes, '\0');
    std::memcpy(&record[0], &sender, 4);
    std::memcpy(&record[8], &kind, 4);
    std::memcpy(&record[36], text.data(), std::min(text.size(), textBytes));
    return record;
}

// Records what a panel reports instead of sending it. Tests clear it by assigning a new
// Delegate(), which keeps the address that the panels were given.
struct Delegate : QuibChatDelegate {
    void QuibchatToTable(const std::string& text, long lastSendTime) override {
        sent.push_back(text);
        lastTime = lastSendTime;
    }
    void QuibChatTooQuick() override { ++tooQuick; }
    std::vector<std::string> sent;
    long lastTime = 0;
    int tooQuick = 0;
};

class ChatTest : public sidepanels::SidePanelTest {
protected:
    void SetUp() override {
        SidePanelTest::SetUp();
        // The players are seated before the scene is built, so the layer finds them from the
        // start.
        seatFive();
        ASSERT_NE(build(), nullptr);
    }
    // The text must already be GBK. The record has the full 128-byte field, 164 bytes in all.
    void receive(int sender, int kind, const std::string& gbkText) {
        const std::string record = chatRecord(sender, kind, gbkText);
        layer->onChatFromTable(record.data(), static_cast<int>(record.size()));
    }
    // Bubbles have consecutive tags by draw index, the own one at 0. The result is null if no
    // bubble has that tag.
    CMyChatTip* bubble(int drawIndex) const {
        return dynamic_cast<CMyChatTip*>(child(CGameScene::kFirstBubbleTag + drawIndex));
    }
    // last is the time of the previous send in clock seconds; 0 lies far enough back that the rate
    // limit does not apply. The panel is added to the scene so that a test can tell from its
    // parent whether it has closed.
    CMyChatPlane* panel(int sex, int role, long last, bool longText = false) {
        CMyChatPlane* chat = CMyChatPlane::create(false, longText, sex, role, last);
        chat->setDelegate(&delegate);
        scene->addChild(chat);
        return chat;
    }
    // The buttons are children of the panel's menu, not of the panel. Tag 12 is the role's phrase
    // and 13 to 17 are the ordinary phrases.
    static engine::Node* button(CMyChatPlane* chat, int tag) {
        return chat->getChildByTag(CMyChatPlane::kMenuTag)->getChildByTag(tag);
    }
    static long now() { return static_cast<long>(platform::Clock::time()); }
    Delegate delegate;
};

// Sender 502 sits at chair 1 (draw index 1), 503 at chair 2; the voice is the dialect unless
// the case says Mandarin.
TEST_F(ChatTest, ReceivedLinesShowFacesSpeakPhrasesAndFillBubbles) {
    struct Case {
        const char* name;
        int sender;
        int senderSex;
        int voice;
        std::string text;  // GBK, as received
        int face;          // the face playing at the sender's seat, -1 none
        int sound;         // quickchat_<n>, -1 none
        const char* bubble;  // the sender's bubble text, null: hidden
    };
    const std::string guardPhrase = gbk(StringUtils::getStringById("G_QUICKCHAT_BAOZI_MAN_0"));
    const std::string mandarin2 = gbk(StringUtils::getStringById("G_QUICKCHAT_MAN_PUTONG_2"));
    const std::string womanDialect7 = gbk(StringUtils::getStringById("G_QUICKCHAT_WOMEN_FANGYAN_7"));
    // A text is a face only if it matches as a whole. Otherwise a prefix up to '>' and one
    // carriage return at the end are removed. In the Mandarin and dialect rows the sound number is
    // the phrase number plus 4: 2 gives 6 and 7 gives 11.
    const Case cases[] = {
        {"a face shows no text", 502, 0, 0, gbk("#坏笑"), 0, -1, nullptr},
        {"the last face", 503, 0, 0, gbk("#惊吓"), 11, -1, nullptr},
        {"a face with more is a line", 502, 0, 0, gbk("#坏笑啊"), -1, -1, "#坏笑啊"},
        {"prefix and carriage return", 503, 0, 0, gbk("小明说>你好\r"), -1, -1, "你好"},
        {"only the last carriage return", 503, 0, 0, gbk("a\rb\r"), -1, -1, "a\rb"},
        {"a woman's guard phrase is the man's", 502, 1, 0, guardPhrase, -1, 2,
         StringUtils::getStringById("G_QUICKCHAT_BAOZI_MAN_0")},
        {"Mandarin family, man 2", 503, 0, GameAudio::kMandarin, mandarin2, -1, 6,
         StringUtils::getStringById("G_QUICKCHAT_MAN_PUTONG_2")},
        {"dialect family, woman 7", 502, 1, 0, womanDialect7, -1, 11,
         StringUtils::getStringById("G_QUICKCHAT_WOMEN_FANGYAN_7")},
        {"another voice's phrase is only a line", 503, 0, 0, mandarin2, -1, -1,
         StringUtils::getStringById("G_QUICKCHAT_MAN_PUTONG_2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Senders recur in the table, so each row gets a fresh scene and a cleared player; a face,
        // bubble or sound of an earlier row would otherwise count for this one.
        ASSERT_NE(build(), nullptr);
        engine::AudioPlayer::shared().reset();
        GameAudio::shareGameAudio()->setLanguage(c.voice);
        app()->GetGamePlayerByUserID(c.sender)->nNickSex = c.senderSex;
        // User ids run with the draw index here: 502 gives 1 and 503 gives 2.
        const int d = c.sender - 501;
        receive(c.sender, BaseGame::kChatBubble, c.text);
        auto* face = dynamic_cast<engine::Sprite*>(child(CGameScene::kFirstFaceTag + d));
        EXPECT_EQ(face != nullptr, c.face >= 0);
        if (face && c.face >= 0) {
            EXPECT_EQ(face->getDisplayFrameName(), ChatFaces::firstFrame(c.face));
        }
        // The closing dot ends the number, so looking for sound 2 cannot match a name such as
        // quickchat_21.
        const std::string sound = c.sound < 0 ? "" : "quickchat_" + std::to_string(c.sound) + ".";
        EXPECT_EQ(playedWith("quickchat_"), c.sound >= 0);
        if (c.sound >= 0) {
            EXPECT_TRUE(playedWith(sound)) << played().back();
            // The voice follows the sender's sex even where the words do not: a woman sending the
            // man's guard phrase is heard in the female voice.
            EXPECT_TRUE(playedWith(c.senderSex == 1 ? "FemaleSound" : "MaleSound"));
        }
        EXPECT_EQ(bubble(d)->isVisible(), c.bubble != nullptr);
        if (c.bubble) {
            // The record carried GBK and the expected text is UTF-8, so this also checks the
            // conversion.
            EXPECT_EQ(bubble(d)->getTextLabel()->getString(), c.bubble);
        }
    }
}

TEST_F(ChatTest, BubblesHideFiveSecondsAfterTheirLastTextAndStrangersShowNothing) {
    receive(502, BaseGame::kChatBubble, gbk("一"));
    engine::FrameDriver::advance(4);
    receive(502, BaseGame::kChatBubble, gbk("二"));
    // This is 8 s after the first text but only 4 s after the second. The next step makes it 5.1 s
    // after the second, and the bubble is gone.
    engine::FrameDriver::advance(4);
    EXPECT_TRUE(bubble(1)->isVisible()) << "the second text starts the 5 s again";
    engine::FrameDriver::advance(1.1);
    EXPECT_FALSE(bubble(1)->isVisible());

    // 999 has no seat, so there is no place for a face or a bubble.
    receive(999, BaseGame::kChatBubble, gbk("#坏笑"));
    receive(999, BaseGame::kChatBubble, gbk("路人"));
    // Bubble 1 has already timed out above, so all five must be hidden now.
    for (int d = 0; d < 5; ++d) {
        EXPECT_FALSE(bubble(d)->isVisible()) << d;
        EXPECT_EQ(child(CGameScene::kFirstFaceTag + d), nullptr) << d;
    }
    receive(999, BaseGame::kChatToast, gbk("系统消息"));
    EXPECT_NE(child(Toast::kTag), nullptr) << "kind 2 is a toast, whoever sends it";
}

TEST_F(ChatTest, AnOwnLineEchoedWithinThreeSecondsIsNotShownAgain) {
    receive(501, BaseGame::kChatBubble, gbk("第一句"));
    EXPECT_EQ(bubble(0)->getTextLabel()->getString(), "第一句");
    engine::FrameDriver::advance(2.5);
    receive(501, BaseGame::kChatBubble, gbk("第二句"));
    EXPECT_EQ(bubble(0)->getTextLabel()->getString(), "第一句");
    // The third line comes 3.1 s after the first but 0.6 s after the second. That it is shown
    // means the 3 s run from the last line shown, and a dropped line does not start them again.
    engine::FrameDriver::advance(0.6);
    receive(501, BaseGame::kChatBubble, gbk("第三句"));
    EXPECT_EQ(bubble(0)->getTextLabel()->getString(), "第三句");
}

// The bubbles stand over the table but under an open chat panel: the own bubble shown before
// the panel opened and a bubble that arrives while it is open alike.
TEST_F(ChatTest, BubblesStandUnderAnOpenChatPanelAndOverTheTableElse) {
    receive(501, BaseGame::kChatBubble, gbk("我先说"));
    EXPECT_EQ(bubble(0)->getZOrder(), BaseGame::kBubbleZ);
    layer->menuMyChatCallback(nullptr);
    engine::Node* chat = child(BaseGame::kChatTag);
    ASSERT_NE(chat, nullptr);
    receive(502, BaseGame::kChatBubble, gbk("你好"));
    // Index 0 was shown before the panel opened and index 1 while it was open, so opening must
    // lower the one and receiving must place the other.
    for (int d : {0, 1}) {
        EXPECT_TRUE(bubble(d)->isVisible()) << d;
        EXPECT_LT(bubble(d)->getZOrder(), chat->getZOrder()) << d;
    }
    layer->removeChild(chat);
    // With the panel gone, the next text must bring its bubble back to the usual height.
    receive(502, BaseGame::kChatBubble, gbk("再见"));
    EXPECT_EQ(bubble(1)->getZOrder(), BaseGame::kBubbleZ);
}

// The fault: the text was copied into a buffer of its own size, so a text of 128 bytes had no
// end for the searches and the conversion that followed; nor was a short record's text
// bounded by the record.
TEST_F(ChatTest, RegressionATextFillingItsFieldEndsAtTheField) {
    std::string record = chatRecord(502, BaseGame::kChatBubble, std::string(128, 'x'));
    // The tail holds '>' and a carriage return, the two characters a received line is searched
    // for. A search running past the field would cut the text at that '>' and change what is
    // shown.
    record += "TAIL>\r";  // beyond the field: never read
    layer->onChatFromTable(record.data(), static_cast<int>(record.size()));
    EXPECT_EQ(bubble(1)->getTextLabel()->getString(), std::string(128, 'x'));

    const std::string shortRecord = chatRecord(503, BaseGame::kChatBubble, "abcd>ef", 4);
    layer->onChatFromTable(shortRecord.data(), static_cast<int>(shortRecord.size()));
    EXPECT_EQ(bubble(2)->getTextLabel()->getString(), "abcd") << "only the record's 4 bytes";
}

// --- the panel --------------------------------------------------------------------------------------

TEST_F(ChatTest, WithoutARoleFivePhraseButtonsStand135Apart) {
    CMyChatPlane* none = panel(0, QuickChat::kNoRole, 0);
    EXPECT_FALSE(button(none, 12)->isVisible());
    // Four gaps between the five buttons 13 to 17, each measured from its left neighbour.
    for (int tag = 14; tag <= 17; ++tag) {
        EXPECT_FLOAT_EQ(button(none, tag)->getPositionX() - button(none, tag - 1)->getPositionX(), 135);
    }
    EXPECT_EQ(none->getPhraseSlots(), 13);
    // With a role, button 12 takes the place in the first face's column and the spacing narrows
    // from 135 to 110 for six buttons. Face 6 starts a second row 110 below the first.
    CMyChatPlane* king = panel(0, QuickChat::kKing, 0);
    EXPECT_TRUE(button(king, 12)->isVisible());
    EXPECT_FLOAT_EQ(button(king, 13)->getPositionX() - button(king, 12)->getPositionX(), 110);
    EXPECT_FLOAT_EQ(button(king, 12)->getPositionX(), button(king, 0)->getPositionX());
    EXPECT_FLOAT_EQ(button(king, 6)->getPositionY() - button(king, 0)->getPositionY(), -110);
    EXPECT_EQ(king->getPhraseSlots(), 15);
}

TEST_F(ChatTest, FacesAndPhrasesWithinFourSecondsAreTooQuick) {
    struct Case {
        long since;
        bool sent;
    };
    // The limit includes the fourth second: 4 s after the last send is refused and 5 s is
    // accepted.
    for (const Case c : {Case{4, false}, Case{5, true}, Case{0, false}}) {
        SCOPED_TRACE(c.since);
        // The delegate is shared by all panels of the test, so its counts must start from zero in
        // each case.
        delegate = Delegate();
        CMyChatPlane* chat = panel(0, QuickChat::kNoRole, now() - c.since);
        chat->onSelectFace(button(chat, 3));
        EXPECT_EQ(delegate.tooQuick, c.sent ? 0 : 1);
        ASSERT_EQ(delegate.sent.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(delegate.sent[0], gbk("#好色"));
            // The time handed over with the text is that of this send, not the older one the panel
            // was created with.
            EXPECT_EQ(delegate.lastTime, now());
        }
        EXPECT_EQ(chat->getParent(), nullptr) << "the panel closes either way";
    }
}

TEST_F(ChatTest, PhraseButtonsSendTheirTextsAndTheRoleButtonNeedsARole) {
    GameAudio::shareGameAudio()->setLanguage(GameAudio::kMandarin);
    CMyChatPlane* chat = panel(1, QuickChat::kGuard, 0);
    chat->onSelectFace(button(chat, 12));
    ASSERT_EQ(delegate.sent.size(), 1u);
    // The panel belongs to a woman, yet the guard's phrase comes from the man's string, the same
    // one that the receiving side recognises for both.
    EXPECT_EQ(delegate.sent[0], gbk(StringUtils::getStringById("G_QUICKCHAT_BAOZI_MAN_0")));

    chat = panel(1, QuickChat::kNoRole, 0);
    // Button 12 is hidden without a role, but the handler is called with it directly and must
    // refuse by itself.
    chat->onSelectFace(button(chat, 12));
    EXPECT_EQ(delegate.sent.size(), 1u);
    EXPECT_NE(chat->getParent(), nullptr) << "no role: nothing sent, the panel stays";

    chat = panel(1, QuickChat::kNoRole, 0);
    chat->onSelectFace(button(chat, 14));
    ASSERT_EQ(delegate.sent.size(), 2u);
    // Sex 1 and the Mandarin voice select the list, and button 14 sends its phrase 2.
    EXPECT_EQ(delegate.sent[1], gbk(StringUtils::getStringById("G_QUICKCHAT_WOMEN_PUTONG_2")));
}

TEST_F(ChatTest, RandomPhrasesFollowTheReseededGeneratorsParityAndRemainder) {
    // Reseeded from the clock each time: the same second gives the same choice.
    for (int second = 0; second < 8; ++second) {
        platform::Clock::setFixed(1800000000 + second);
        // Seeding with the same number as the fixed clock makes the test draw the value that each
        // choice draws after reseeding. The value is kept because the calls below start the shared
        // generator anew.
        srand48(1800000000 + second);
        const long value = lrand48();
        // An odd value takes the second argument, an even one the first.
        EXPECT_EQ(QuickChat::chooseOfTwo(11, 12), value % 2 ? 12 : 11);
        // The remainder is an index into this list: a value with remainder 3 gives 10.
        const int four[] = {0, 3, 4, 10};
        EXPECT_EQ(QuickChat::chooseOfFour(), four[value % 4]);
    }
}

// Typed lines are cut at 60 bytes (250 for members) on a whole GBK character, so no receiver
// converts half of one. The fault: the cut fell inside a double-byte character.
TEST_F(ChatTest, RegressionTypedLinesAreCutAtAWholeCharacter) {
    struct Case {
        std::string typed;
        bool longText;
        size_t bytes;
    };
    std::string hanzi35;
    for (int i = 0; i < 35; ++i) hanzi35 += "好";
    // Each of the 35 characters takes two bytes in GBK. After the leading "a", 29 whole characters
    // reach 1 + 58 = 59 bytes, and the thirtieth would need bytes 60 and 61, so it is left out.
    const Case cases[] = {
        {hanzi35, false, 60},        // 70 bytes, cut between characters
        {"a" + hanzi35, false, 59},  // 71 bytes: byte 60 would halve a character
        {std::string(300, 'z'), true, 250},
        {"short", false, 5},
    };
    for (const Case& c : cases) {
        delegate = Delegate();
        CMyChatPlane* chat = panel(0, QuickChat::kNoRole, 0, c.longText);
        chat->getEditBox()->setText(c.typed);
        chat->sendChatMessage(nullptr);
        ASSERT_EQ(delegate.sent.size(), 1u);
        EXPECT_EQ(delegate.sent[0].size(), c.bytes);
        // Comparing with the start of the converted text shows that only the end was cut; the
        // length alone would not.
        EXPECT_EQ(delegate.sent[0], gbk(c.typed).substr(0, c.bytes));
    }
    CMyChatPlane* empty = panel(0, QuickChat::kNoRole, 0);
    empty->sendChatMessage(nullptr);
    EXPECT_EQ(empty->getParent(), nullptr) << "an empty line closes the panel";
}

TEST_F(ChatTest, TheChatButtonOpensThePanelWithTheOwnRoleDuringAGame) {
    app()->GetGamePlayerByUserID(501)->nNickSex = 1;
    // The king flag is set before the first opening, so the game's status is the only thing that
    // differs between the two panels.
    layer->seatPanel(CGameScene::kFirstSeatTag)->king = true;
    layer->menuMyChatCallback(nullptr);
    auto* chat = dynamic_cast<CMyChatPlane*>(child(BaseGame::kChatTag));
    ASSERT_NE(chat, nullptr);
    EXPECT_FALSE(button(chat, 12)->isVisible()) << "no game runs: no role";
    EXPECT_EQ(hall.count("GAME_CLICK_CHAT"), 1);
    EXPECT_TRUE(playedWith("Snd_playerinfol"));
    // Both panels use the same tag, so the first must go before the second is looked up.
    layer->removeChild(chat);

    // Status 0x1 counts as a running game, and the same king flag now gives the panel a role.
    app()->GetGameInfo()->SetStatus(0x1);
    layer->menuMyChatCallback(nullptr);
    chat = dynamic_cast<CMyChatPlane*>(child(BaseGame::kChatTag));
    ASSERT_NE(chat, nullptr);
    EXPECT_TRUE(button(chat, 12)->isVisible());
    EXPECT_EQ(chat->getPhraseSlots(), 15);
    // This panel was opened by the layer, so the face goes out through the layer to the client,
    // and the layer keeps the send time for the next panel.
    chat->onSelectFace(button(chat, 0));
    EXPECT_EQ(layer->getLastChatSendTime(), now()) << "the send time outlives the panel";
    ASSERT_EQ(scenetest::sentCount(client, 201211), 1);
}

}  // namespace
