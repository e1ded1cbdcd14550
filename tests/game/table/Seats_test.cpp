// The seats of the online table: panels filled from the session, their pictures by role, the
// popularity stars, the information card with its win rate and prop buttons, seat taps, and
// players coming, leaving and getting ready.
#include "common/session/GameData.h"
#include "common/ui/GamePropHelpClass.h"
#include "game/framework/Clock.h"
#include "game/table/CFlowerEggTipDialog.h"
#include "platform/engine/Label.h"
#include "platform/engine/SpriteFrame.h"
#include "tests/game/table/SceneTest.h"

namespace {

using engine::Vec2;
using scenetest::SceneTest;

// Gives "" both for null and for a node that is not a sprite, since the cast yields null in either
// case. A missing picture then fails the name comparison instead of crashing inside this helper.
std::string frameOf(engine::Node* node) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    return sprite ? sprite->getDisplayFrameName() : "";
}

engine::Touch touchAt(Vec2 point) { return engine::Touch(1, point); }

// Half the content size is the centre in the node's own space; converting it to world space takes
// in the positions of the node and its parents. A node of 100 by 40 is touched at its local point
// (50, 20).
engine::Touch touchOn(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return touchAt(node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
}

// The panels' pictures by role flags, sex and side, while a hand runs.
TEST_F(SceneTest, APanelDrawsWhatItsFlagsSay) {
    ASSERT_NE(build(), nullptr);
    app()->GameRun();
    struct Case {
        int drawIndex;
        int sex;
        bool king, guard, rebel, badgeFlag;
        int kind;
        bool shutOut, alone;
        const char* head;
        const char* badge;  // null: hidden
        bool guardMark;
        bool tears;
    };
    // The rows also fix which role wins. King and guard together draw the king's head and no guard
    // mark, so the king's picture takes precedence. A king who is alone gets pic_duda.png. With
    // the badge flag set, kind 2 shows pic_GeMing_2.png while kind 3 leaves the badge hidden.
    const Case cases[] = {
        {1, 1, true, false, false, false, 0, false, false, "game_player_hd_1_0.png", nullptr, false, false},
        {1, 0, true, false, false, false, 0, false, true, "game_player_hd_0_0.png", "pic_duda.png", false, false},
        {3, 1, true, true, false, false, 0, false, false, "game_player_hd_1_0.png", nullptr, false, false},
        {2, 0, false, true, false, false, 0, true, false, "game_player_bz_bMened_0_0.png", nullptr, true, true},
        {4, 1, false, false, true, true, 2, false, false, "game_player_fz_1_0.png", "pic_GeMing_2.png", false, false},
        {4, 1, false, false, true, true, 3, false, false, "game_player_fz_1_0.png", nullptr, false, false},
        {3, 0, false, false, false, false, 0, true, false, "game_player_pm_bMened_0_0.png", nullptr, false, true},
    };
    for (const Case& c : cases) {
        // Draw index 1 is panel 10042 and index 4 is 10045. The own seat, 10041, takes no part in
        // the table.
        CMyPlayerPlane* plane = panel(10041 + c.drawIndex);
        // Every flag is written for each row because panels repeat: rows one and two both use
        // 10042, and a flag left from the first would change the second. They are set before
        // updateplayer_, which picks the pictures from them.
        plane->king = c.king;
        plane->guard = c.guard;
        plane->rebel = c.rebel;
        plane->geMingBadge = c.badgeFlag;
        plane->geMingKind = c.kind;
        plane->shutOut = c.shutOut;
        plane->alone = c.alone;
        plane->updateplayer_("someone", c.sex, 100);
        const std::string where = c.head;
        engine::Node* head = plane->getChildByTag(CMyPlayerPlane::kHeadTag);
        EXPECT_EQ(frameOf(head), c.head);
        // Draw indexes 3 and 4 are mirrored. Their badge is anchored at its lower right corner,
        // (1, 0), while the others use the lower left, so badge and head turn together.
        EXPECT_EQ(head->isFlipX(), c.drawIndex >= 3) << where;
        engine::Node* badge = plane->getChildByTag(CMyPlayerPlane::kBadgeTag);
        EXPECT_EQ(badge->isVisible(), c.badge != nullptr) << where;
        if (c.badge) {
            EXPECT_EQ(frameOf(badge), c.badge);
        }
        EXPECT_EQ(badge->getAnchorPoint(), c.drawIndex >= 3 ? Vec2(1, 0) : Vec2(0, 0)) << where;
        EXPECT_EQ(plane->getChildByTag(CMyPlayerPlane::kGuardTag)->isVisible(), c.guardMark) << where;
        // The tears are a child that exists only while needed, so the test looks for null. The
        // badge and the guard mark stay in the panel and are merely hidden.
        engine::Node* tears = plane->getChildByTag(CMyPlayerPlane::kTearsTag);
        EXPECT_EQ(tears != nullptr, c.tears) << where;
        if (tears) {
            EXPECT_EQ(tears->isFlipX(), c.drawIndex >= 3);
        }
        // UpdatePlayer has to remove the tears once the flag is cleared, not just stop adding
        // them. This also leaves the panel without tears for a later row on the same seat.
        plane->shutOut = false;
        plane->UpdatePlayer(c.sex);
        EXPECT_EQ(plane->getChildByTag(CMyPlayerPlane::kTearsTag), nullptr) << where;
    }
    app()->GameStop();
    // The king flag alone does not choose the picture: after GameStop the same panel falls back to
    // the plain one, which for sex 1 is game_woman.png.
    CMyPlayerPlane* plane = panel(10042);
    plane->king = true;
    plane->updateplayer_("someone", 1, 100);
    EXPECT_EQ(frameOf(plane->getChildByTag(CMyPlayerPlane::kHeadTag)), "game_woman.png")
        << "no role picture while no hand runs";
}

TEST_F(SceneTest, ALongNameEndsInAnEllipsis) {
    ASSERT_NE(build(), nullptr);
    CMyPlayerPlane* plane = panel(10042);
    plane->updateplayer_("一个很长很长很长很长的名字", 0, 0);
    auto* label = static_cast<engine::Label*>(plane->getChildByTag(CMyPlayerPlane::kNameTag));
    bool ellipsis = false;
    for (engine::Node* node : plane->getChildren()) {
        // The ellipsis is a label of its own beside the name label, recognised by its text, so the
        // name label itself is left out of the search.
        auto* text = dynamic_cast<engine::Label*>(node);
        if (text && text != label && text->getString() == "...") ellipsis = text->isVisible();
    }
    EXPECT_TRUE(ellipsis);
    // The cut name and its ellipsis stand on the name's bar, on every other player's seat.
    for (int seat = CGameScene::kFirstSeatTag + 1; seat < CGameScene::kFirstSeatTag + 5; ++seat) {
        CMyPlayerPlane* seated = panel(seat);
        ASSERT_NE(seated, nullptr) << seat;
        seated->updateplayer_("一个很长很长很长很长的名字", 0, 0);
        // The bar and the labels are children of the same panel, so their bounding boxes share one
        // coordinate space and compare without conversion.
        const engine::Rect bar = seated->getChildByTag(CMyPlayerPlane::kNameBackTag)->boundingBox();
        for (engine::Node* node : seated->getChildren()) {
            auto* text = dynamic_cast<engine::Label*>(node);
            // Hidden labels may lie anywhere. Each visible one must fit the bar, whether it holds
            // the name, the ellipsis or something else.
            if (!text || !text->isVisible()) continue;
            const engine::Rect box = text->boundingBox();
            EXPECT_GE(box.minX(), bar.minX()) << seat << " " << text->getString();
            EXPECT_LE(box.maxX(), bar.maxX()) << seat << " " << text->getString();
        }
    }
    // A short name after a long one must take the ellipsis away again. Hiding the label or
    // dropping it both satisfy the loop.
    plane->updateplayer_("短名", 0, 0);
    for (engine::Node* node : plane->getChildren()) {
        auto* text = dynamic_cast<engine::Label*>(node);
        if (text && text != label && text->getString() == "...") {
            EXPECT_FALSE(text->isVisible());
        }
    }
    // Clearing a seat hides the panel and also resets its own shown flag, so the two stay in step.
    plane->clearplayer_();
    EXPECT_FALSE(plane->isVisible());
    EXPECT_FALSE(plane->shown);
}

TEST_F(SceneTest, StarsFollowThePopularityLevel) {
    struct Case {
        int level;
        int stars;  // shown on the panel; 0 hides the row
        const char* last;
    };
    // From level 5 up the rows fit three levels to a star: level 7 gives 7 / 3 = 2 stars, and the
    // remainder 1 makes the last one star2.png. Level 17 gives 5 stars with remainder 2, hence
    // star3.png, and level 30 stays at that maximum. Level 1 is the ghost and level 2 shows
    // nothing.
    const Case cases[] = {{1, 1, "ghost.png"}, {2, 0, nullptr}, {5, 1, "star3.png"},
                          {7, 2, "star2.png"}, {17, 5, "star3.png"}, {30, 5, "star3.png"}};
    ASSERT_NE(build(), nullptr);
    CMyPlayerPlane* plane = panel(10043);
    for (const Case& c : cases) {
        _tagGetPopularityInfoQuibOK record{};
        record.nUserID = 503;
        record.nPopularity[1] = c.level;
        plane->UpdatePopularityInfo(&record);
        engine::Node* back = plane->getChildByTag(CMyPlayerPlane::kStarBackTag);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->isVisible(), c.stars > 0) << "level " << c.level;
        // A hidden row ends the case here; what children it still holds does not matter.
        if (c.stars == 0) continue;
        // One panel serves all the rows, so an exact child count proves that stars of the previous
        // level were removed. For level 7 there are 2 children and the last has the tag
        // kFirstStarTag + 1.
        EXPECT_EQ(static_cast<int>(back->getChildren().size()), c.stars) << "level " << c.level;
        EXPECT_EQ(frameOf(back->getChildByTag(CMyPlayerPlane::kFirstStarTag + c.stars - 1)), c.last);
    }
    // Level 0 keeps what the caller had; negative levels show none.
    int stars = 3, status = 1;
    CGamePropHelpClass::GetStarInfoForShow(0, stars, status);
    // Packs both values into one number: 31 means that stars is still 3 and status still 1.
    EXPECT_EQ(stars * 10 + status, 31);
    CGamePropHelpClass::GetStarInfoForShow(-4, stars, status);
    EXPECT_EQ(stars, 0);
}

TEST_F(SceneTest, TheCardShowsTheWinRateRoundedUp) {
    struct Case {
        int wins, losses, draws;
        const char* rate;
    };
    // Draws count as games played: 1 win, 1 loss and 2 draws are 1 of 4, not 1 of 2. That exact
    // quarter is still expected as 25.01%, while a full 100 gets nothing added and no games at all
    // give 0.00% without a division by zero.
    const Case cases[] = {{1, 2, 0, "33.34%"}, {0, 0, 0, "0.00%"}, {1, 0, 0, "100.00%"}, {1, 1, 2, "25.01%"}};
    for (const Case& c : cases) {
        EXPECT_EQ(InfoPlane::winRateText(c.wins, c.losses, c.draws), c.rate);
    }
    ASSERT_NE(build(), nullptr);
    seatFive();
    // This is the session's own record, so the numbers written here are what the card finds when
    // it looks up user 502.
    _tagGAMEPLAYER* player = app()->GetGamePlayerByUserID(502);
    player->nWin = 1;
    player->nLoss = 2;
    player->nScore = 77;
    InfoPlane* card = layer->getInfoPlane();
    card->update(502, 1);
    auto text = [&](int tag) { return static_cast<engine::Label*>(card->getChildByTag(tag))->getString(); };
    EXPECT_EQ(text(InfoPlane::kRateTag), "33.34%");
    EXPECT_EQ(text(InfoPlane::kScoreTag), "77");
    EXPECT_EQ(text(InfoPlane::kLossTag), "2");
    // An unknown user must blank the rate; otherwise the card would go on showing the 33.34% of
    // the player before.
    card->update(999, 1);
    EXPECT_EQ(text(InfoPlane::kRateTag), " ");
}

// The props of the card: an egg without stock shows the tip, the own flower is offered.
struct PropDelegate : QuibPlayerInfoDelegate {
    void OnUseProp(enPROP_INDEX prop, int userId) override {
        calls.push_back("use " + std::to_string(prop) + " " + std::to_string(userId));
    }
    void QuibUseFlowerEgg(enPROP_INDEX prop, int userId) override {
        calls.push_back("throw " + std::to_string(prop) + " " + std::to_string(userId));
    }
    std::vector<std::string> calls;
};

TEST_F(SceneTest, APropWithoutStockShowsTheTipInsteadOfThrowing) {
    seatFive();
    PropDelegate delegate;
    // The card is created here without build(), so the test loads the sprite sheet itself, before
    // the card is made.
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("game_widgets.plist");
    InfoPlane* card = InfoPlane::create(&delegate);
    ASSERT_NE(card, nullptr);
    scene->addChild(card);
    // Zero initialisation leaves the egg count at 0, so user 501 owns two flowers and no egg.
    _tagGetPopularityInfoQuibOK mine{};
    mine.nUserID = 501;
    mine.nFlowerCount = 2;
    GameData::sharedGameData()->SetPopularityInfo(&mine);
    card->update(503, 0);
    auto tips = [&] {
        int n = 0;
        for (engine::Node* node : scene->getChildren()) n += dynamic_cast<CFlowerEggTipDialog*>(node) != nullptr;
        return n;
    };
    // The missing egg opens one tip and never reaches the delegate. The flower is in stock, so it
    // goes out as prop 1 aimed at user 503, whose card is open.
    card->onClickedEgg(nullptr, 0);
    EXPECT_EQ(tips(), 1);
    EXPECT_TRUE(delegate.calls.empty());
    card->onClickedFlower(nullptr, 0);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"throw 1 503"}));
    card->update(501, 0);
    mine.nFlowerCount = 0;
    GameData::sharedGameData()->SetPopularityInfo(&mine);
    // The card was filled before the flower count fell to 0, so it is refreshed before the next
    // click.
    card->updatePopulatityInfo();
    card->onClickedFlower(nullptr, 0);
    EXPECT_EQ(delegate.calls.back(), "use 1 501") << "the own card offers the prop without stock";
    EXPECT_STREQ(CFlowerEggTipDialog::textKey(2, false), "G_INFO_EGGNONE");
    EXPECT_STREQ(CFlowerEggTipDialog::textKey(1, true), "G_INFO_FLOWERNONE_MORAVI");
}

TEST_F(SceneTest, TappingASeatOpensThenClosesItsCard) {
    ASSERT_NE(build(), nullptr);
    seatFive();
    // Only chairs 1 to 3 are drawn. Chair 4, panel 10045, stays empty and serves as the empty seat
    // further down.
    for (int chair = 1; chair < 4; ++chair) layer->updatePlayer(layer->getPlayerTagByChair(chair), chair);
    InfoPlane* card = layer->getInfoPlane();
    const engine::Touch onSeat = touchOn(panel(10044));
    EXPECT_TRUE(layer->testClickPlayer(onSeat));
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->getUserId(), 504);
    const Vec2 at = panel(10044)->getPosition();
    // The card stands left of the seat with a gap of 18 and its middle 130 below the seat's
    // position. For a seat at (1000, 500) and a card of 300 by 200 that is (682, 270).
    EXPECT_EQ(card->getPosition(), Vec2(at.x - card->getContentSize().width - 18,
                                        at.y - card->getContentSize().height / 2 - 130));
    // A tap on the card itself keeps it.
    EXPECT_TRUE(layer->testClickPlayer(touchOn(card)));
    EXPECT_TRUE(card->isVisible());
    EXPECT_TRUE(layer->testClickPlayer(onSeat));
    EXPECT_FALSE(card->isVisible()) << "the second tap closes it";

    // An empty seat only hides an open card.
    EXPECT_TRUE(layer->testClickPlayer(onSeat));
    EXPECT_TRUE(card->isVisible());
    // The result tells whether a seat or the card answered the tap. An empty seat gives false, yet
    // the card is hidden all the same.
    EXPECT_FALSE(layer->testClickPlayer(touchOn(panel(10045))));
    EXPECT_FALSE(card->isVisible());
    // The own seat always answers.
    EXPECT_TRUE(layer->testClickPlayer(touchOn(panel(10041))));
    EXPECT_EQ(card->getUserId(), 501);
}

TEST_F(SceneTest, PlayersComeGetReadyAndLeave) {
    ASSERT_NE(build(), nullptr);
    seatFive();
    // Status 2 means ready. The mark of a chair has the tag 10046 + chair, so chairs 2 and 4 light
    // 10048 and 10050 while 10047 stays dark.
    setStatus(2, 2);
    setStatus(4, 2);
    layer->OPE_UserPosition(nullptr);
    for (int seat = 10042; seat <= 10045; ++seat) EXPECT_TRUE(panel(seat)->isVisible()) << seat;
    EXPECT_TRUE(child(10048)->isVisible());
    EXPECT_TRUE(child(10050)->isVisible());
    EXPECT_FALSE(child(10047)->isVisible());

    _tagSTART_GAME ready{};
    ready.chairNo = 1;
    layer->NTF_StartGame(&ready);
    EXPECT_TRUE(child(10047)->isVisible());
    ready.chairNo = 0;
    // The start button is shown first so that the own ready notice has something to hide. The
    // button for changing tables must survive it.
    layer->showStartButton();
    layer->NTF_StartGame(&ready);
    EXPECT_TRUE(child(10046)->isVisible());
    EXPECT_FALSE(layer->startButton(SkGame::kStartTag)->isVisible());
    EXPECT_TRUE(layer->startButton(SkGame::kChangeTag)->isVisible());

    _tagGAME_ABORT abort{};
    abort.userId = 503;
    abort.chairNo = 2;
    abort.tableNo = 9;  // another table
    layer->NTF_PlayerAbort(&abort);
    EXPECT_TRUE(panel(10043)->isVisible());
    // The same notice now names the own table, 7, and takes effect: both the panel of chair 2 and
    // its ready mark disappear.
    abort.tableNo = 7;
    layer->NTF_PlayerAbort(&abort);
    EXPECT_FALSE(panel(10043)->isVisible());
    EXPECT_FALSE(child(10048)->isVisible());
}

TEST_F(SceneTest, AReadyNoticeWithFourOthersReadyArmsTheKickOffAgain) {
    ASSERT_NE(build(), nullptr);
    seatFive();
    setEnterWord(CGameScene::kKickOffAt, 30);
    setEnterWord(CGameScene::kKickOffAllReadyAt, 8);
    // Three chairs are ready by status and the notice for chair 4 makes the fourth, while the own
    // player still has the start button. The countdown must then take the all-ready 8 seconds
    // instead of 30.
    for (int chair = 1; chair <= 3; ++chair) setStatus(chair, 2);
    layer->showStartButton();
    _tagSTART_GAME ready{};
    ready.chairNo = 4;
    layer->NTF_StartGame(&ready);
    EXPECT_EQ(layer->getKickOffSeconds(), 8);
    EXPECT_TRUE(layer->getClock()->isVisible());
}

}  // namespace
