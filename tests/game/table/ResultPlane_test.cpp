// The result dialog: which rows each page lists and where they stand, the toggle between the
// pages, the rows' texts and badges, the outcome panels, and the codes it closes with.
#include <climits>

#include "game/rules/GameBieSanRuleManager.h"
#include "game/rules/WinResult.h"
#include "game/table/CResultPlayerInfoItem.h"
#include "game/table/ResultPlane.h"
#include "platform/engine/ControlButton.h"
#include "platform/engine/Label.h"
#include "platform/engine/MenuItemToggle.h"
#include "tests/game/table/SceneTest.h"

namespace {

using scenetest::SceneTest;

// Keeps each code in the order it came, so a test can tell one closing from two as well as read
// the code.
struct Listener : OnDialogDismissListener {
    void onDialogDissmiss(int code) override { codes.push_back(code); }
    std::vector<int> codes;
};

// A result: the king and guard (the guard ignored alone), the bao kind, places 1..5 in chair
// order unless given, the king's side winning.
_tagGAME_WIN_RESULT result(int baoKind, int king, int guard) {
    _tagGAME_WIN_RESULT r{};
    r.baoKind = baoKind;
    r.king = king;
    r.guard = guard;
    // Bao kinds 3 and 4 are played by the king alone. For (3, 2, 4) chair 4 is an opponent
    // although it is named as guard, so it loses with 0, 1 and 3.
    const bool alone = baoKind == 3 || baoKind == 4;
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        const bool kings = chair == king || (!alone && chair == guard);
        r.sides[chair] = chair == king ? SK_SIDE_KING : kings ? SK_SIDE_GUARD : SK_SIDE_OTHER;
        if (alone && chair != king) r.sides[chair] = SK_SIDE_OTHER;
        r.places[chair] = chair + 1;
        r.results[chair] = kings ? SK_RESULT_WON : SK_RESULT_LOST;
        // The amounts are fixed by side and do not depend on the place. With king 1 and guard 3,
        // chairs 1 and 3 get 20 and chairs 0, 2 and 4 get -10.
        r.gameWin.scoreDiffs[chair] = kings ? 20 : -10;
    }
    return r;
}

std::string frameOf(engine::Node* node) {
    // The cast gives null for a missing node as well as for one that is not a sprite. Both return
    // "", so a comparison with a frame name fails instead of crashing.
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    return sprite ? sprite->getDisplayFrameName() : "";
}

class ResultPlaneTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        seatFive();
        app()->NotifyGameStart();
    }
    ResultPlane* open(const _tagGAME_WIN_RESULT& r, int ownChair, bool stay = false) {
        // The own chair decides which side is the own page, so it is set before the dialog is
        // created.
        table->hall.chairNo = ownChair;
        // Callers often pass a temporary, and create() takes a pointer. The copy in the fixture is
        // still there when the dialog is used after open() has returned.
        record = r;
        ResultPlane* plane = ResultPlane::create(&record, &rules, &listener, stay, false);
        // Tag 45 is how a test later finds out whether the dialog is still in the scene. If
        // create() failed nothing is added and the caller gets null.
        if (plane) scene->addChild(plane, 100, 45);
        return plane;
    }
    // The rows of a page, by their chair's name (the session's players are 501..505, "p").
    static std::vector<CResultPlayerInfoItem*> rows(engine::Node* page) {
        std::vector<CResultPlayerInfoItem*> found;
        for (engine::Node* child : page->getChildren()) {
            // A page also holds its title, portrait and other nodes, so rows are picked out by
            // type. They come in child order, and the page must not be null.
            if (auto* row = dynamic_cast<CResultPlayerInfoItem*>(child)) found.push_back(row);
        }
        return found;
    }
    _tagGAME_WIN_RESULT record{};
    CGameBieSanRuleManager rules;
    Listener listener;
};

std::vector<std::pair<int, int>> pairs(const std::vector<ResultPlane::Row>& rows) {
    std::vector<std::pair<int, int>> out;
    // Plain pairs of chair and index can be compared as whole lists, so a wrong order fails as
    // well as a wrong member.
    for (const auto& row : rows) out.push_back({row.chair, row.index});
    return out;
}

TEST_F(ResultPlaneTest, EachPageListsItsSideInTheLayoutOfTheBaoKind) {
    using P = std::vector<std::pair<int, int>>;
    struct Case {
        // Each page is a list of {chair, index}, with indexes from 1. In the last case own chair 4
        // opposes king 1 and guard 3, so the own page lists 0, 2 and 4 as 1, 2 and 3, and the
        // other page has the pair.
        int baoKind, king, guard, own;
        P ownPage, otherPage;
    };
    const Case cases[] = {
        // Alone: the king's own page is the king alone; the others see the four of them.
        {3, 2, 4, 2, {{2, 1}}, {{0, 1}, {1, 2}, {3, 3}, {4, 4}}},
        {4, 2, 4, 0, {{0, 1}, {1, 2}, {3, 3}, {4, 4}}, {{2, 1}}},
        // Pair: king (index 2) over the guard (index 1), against the three others.
        {1, 1, 3, 3, {{1, 2}, {3, 1}}, {{0, 1}, {2, 2}, {4, 3}}},
        {2, 1, 3, 1, {{1, 2}, {3, 1}}, {{0, 1}, {2, 2}, {4, 3}}},
        {0, 1, 3, 4, {{0, 1}, {2, 2}, {4, 3}}, {{1, 2}, {3, 1}}},
    };
    for (const Case& c : cases) {
        ResultPlane* plane = open(result(c.baoKind, c.king, c.guard), c.own);
        ASSERT_NE(plane, nullptr);
        const std::string where = "bao " + std::to_string(c.baoKind) + " own " + std::to_string(c.own);
        EXPECT_EQ(pairs(plane->rowsOf(true)), c.ownPage) << where;
        EXPECT_EQ(pairs(plane->rowsOf(false)), c.otherPage) << where;
        // rowsOf() only gives the plan. This checks that the page really built as many rows.
        EXPECT_EQ(rows(plane->getChildByTag(ResultPlane::kOwnPageTag)).size(), c.ownPage.size()) << where;
        // The next case adds its dialog under the same tag, so this one leaves first.
        plane->removeFromParent();
    }
}

TEST_F(ResultPlaneTest, RowsStandByTheirCountWithTheGapsOfTheCount) {
    // The rows are centred on 330 and index 1 is the lowest. The gap shrinks as the count grows:
    // 40 for two rows, 20 for three, 6 for four and none for five. The first row lies half of all
    // the steps below 330, so four rows of 50 start at 330 - 3 x 56 / 2 = 246.
    struct Case {
        int total, index;
        float h;
        float y;
    };
    const Case cases[] = {
        {1, 1, 50, 330},                                  // 330 - 0 - 0
        {2, 1, 50, 285}, {2, 2, 50, 375},                 // 330 - 25 - 20; + 50 + 40
        {2, 1, 47, 286}, {2, 2, 47, 373},                 // trunc(286.5); + 47 + 40
        {3, 1, 50, 260}, {3, 2, 50, 330}, {3, 3, 50, 400},  // 330 - 50 - 20; + 70 each
        {4, 1, 50, 246}, {4, 4, 50, 414},                 // 330 - 75 - 9; + 3 x 56
        {5, 1, 50, 230}, {5, 5, 50, 430},                 // no gap: 330 - 100
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResultPlane::rowY(c.total, c.index, c.h), c.y)
            << c.index << " of " << c.total << ", " << c.h << " high";
    }
    // In the dialog: the rows of a three-row page are 20 apart beyond their height.
    ResultPlane* plane = open(result(1, 1, 3), 1);
    std::vector<CResultPlayerInfoItem*> others;
    // The other page does not exist until it is shown. Without this call the lookup below would
    // give null and rows() would read through it.
    plane->ShowOtherPlayerInfo();
    others = rows(plane->getChildByTag(ResultPlane::kOtherPageTag));
    ASSERT_EQ(others.size(), 3u);
    // The height is taken from a real row, so the spacing checks hold whatever height the row
    // artwork has.
    const float h = others[0]->getContentSize().height;
    EXPECT_EQ(others[0]->getPositionX(), 240);
    // With this anchor x is the row's left edge and y its middle, which is the point rowY()
    // calculates.
    EXPECT_EQ(others[0]->getAnchorPoint(), engine::Vec2(0, 0.5f));
    EXPECT_EQ(others[1]->getPositionY() - others[0]->getPositionY(), h + 20);
    EXPECT_EQ(others[2]->getPositionY(), ResultPlane::rowY(3, 3, h));
}

TEST_F(ResultPlaneTest, TheToggleShowsTheOtherSideFirstThenTheOwnAgain) {
    ResultPlane* plane = open(result(1, 0, 2), 0);
    engine::Node* menu = plane->getChildByTag(ResultPlane::kToggleMenuTag);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getZOrder(), ResultPlane::kToggleZ);
    auto* toggle = dynamic_cast<engine::MenuItemToggle*>(menu->getChildByTag(ResultPlane::kToggleTag));
    ASSERT_NE(toggle, nullptr);
    // The toggle starts at its second item to match the own page already on view, so the first
    // press leads to the other side.
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    EXPECT_TRUE(plane->getChildByTag(ResultPlane::kOwnPageTag)->isVisible());
    EXPECT_EQ(plane->getChildByTag(ResultPlane::kOtherPageTag), nullptr) << "built on first use";

    // Three presses cover three different steps: building the other page, hiding it, and showing
    // the page that is already there.
    const char* shown[] = {"other", "own", "other"};
    for (const char* page : shown) {
        toggle->activate();
        const bool other = std::string(page) == "other";
        // Both pages are checked after each press, since one left visible would lie together with
        // the other.
        EXPECT_EQ(plane->getChildByTag(ResultPlane::kOtherPageTag)->isVisible(), other) << page;
        EXPECT_EQ(plane->getChildByTag(ResultPlane::kOwnPageTag)->isVisible(), !other) << page;
    }
}

TEST_F(ResultPlaneTest, ARowWritesRoleNamePlaceAndScore) {
    EXPECT_EQ(CResultPlayerInfoItem::scoreText(-15), "-15");
    // Zero takes the plus sign, so only negative scores go without one.
    EXPECT_EQ(CResultPlayerInfoItem::scoreText(0), "+0");
    EXPECT_EQ(CResultPlayerInfoItem::scoreText(7), "+7");
    // INT_MIN has no positive counterpart in an int. A version that wrote the minus and then
    // negated the value would overflow here.
    EXPECT_EQ(CResultPlayerInfoItem::scoreText(INT_MIN), "-2147483648");

    _tagGAME_WIN_RESULT r = result(1, 1, 3);
    r.places[0] = 0;  // no place: a row like the others without a badge
    // This place lies above the five there are, as the 0 lies below them. Neither may pick a
    // badge.
    r.places[2] = 9;
    r.places[4] = 5;
    // Indexed by chair. Chairs 1 and 3 keep places 2 and 4 from result(), chair 4 has 5, and
    // chairs 0 and 2 have the two places without a badge.
    const char* badges[] = {nullptr, "game_rs_mc_erke.png", nullptr, "game_rs_mc_erla.png",
                            "game_rs_mc_dala.png"};
    for (int chair = 0; chair < SK_CHAIRS; ++chair) {
        const char* badge = CResultPlayerInfoItem::getKeCiFileName(chair, &r);
        // A null name is turned into "" on both sides, so the two chairs without a badge go
        // through the same text comparison as the rest.
        EXPECT_STREQ(badge ? badge : "", badges[chair] ? badges[chair] : "") << chair;
    }
    table->hall.chairNo = 0;
    // The rows are created here without a dialog around them, so the test loads the sheet with
    // their frames itself.
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("game_resultplane.plist");
    // Autoreleased: they live until the frame ends.
    CResultPlayerInfoItem* placed = CResultPlayerInfoItem::create(&r, 4, 1);
    CResultPlayerInfoItem* unplaced = CResultPlayerInfoItem::create(&r, 0, 1);
    ASSERT_TRUE(placed && unplaced);
    // Chairs run from 0 to 4, so 5 is the first one outside and has to be refused before it
    // indexes the result's arrays.
    EXPECT_EQ(CResultPlayerInfoItem::create(&r, 5, 1), nullptr);
    EXPECT_EQ(frameOf(placed->getChildByTag(CResultPlayerInfoItem::kRoleTag)), "game_rs_st_fan.png");
    EXPECT_EQ(frameOf(placed->getChildByTag(CResultPlayerInfoItem::kPlaceTag)), "game_rs_mc_dala.png");
    EXPECT_EQ(unplaced->getChildByTag(CResultPlayerInfoItem::kPlaceTag), nullptr);
    auto* score = dynamic_cast<engine::Label*>(unplaced->getChildByTag(CResultPlayerInfoItem::kScoreTag));
    ASSERT_NE(score, nullptr);
    // Chair 0 is against the king and guard, so it has the -10 that result() gives the losing
    // side.
    EXPECT_EQ(score->getString(), "-10");
    EXPECT_EQ(score->getColor(), (engine::Color3B{98, 79, 74}));
    EXPECT_EQ(score->getPositionX(),
              placed->getChildByTag(CResultPlayerInfoItem::kScoreTag)->getPositionX())
        << "the score keeps its column without a badge";
    auto* name = dynamic_cast<engine::Label*>(placed->getChildByTag(CResultPlayerInfoItem::kNameTag));
    EXPECT_EQ(name->getString(), "p");
    EXPECT_EQ(name->getPositionX(), 20 + 44 + 10) << "badge x + badge width + 10";
}

TEST_F(ResultPlaneTest, PanelsTitlesAndPortraitsFollowTheOutcome) {
    struct Case {
        // Chair 1 is the winning king and chair 0 one of the losers, so the first two cases show
        // the same hand from both sides with panels and titles exchanged.
        int own;
        bool draw;
        const char *ownPanel, *ownTitle, *otherPanel, *otherTitle;
    };
    const Case cases[] = {
        {1, false, "game_rs_bg_sheng.png", "game_tip_sheng.png", "game_rs_bg_bai.png", "game_tip_bai.png"},
        {0, false, "game_rs_bg_bai.png", "game_tip_bai.png", "game_rs_bg_sheng.png", "game_tip_sheng.png"},
        {0, true, "game_rs_bg_sheng.png", "game_tip_ping.png", "game_rs_bg_sheng.png", "game_tip_ping.png"},
    };
    for (const Case& c : cases) {
        _tagGAME_WIN_RESULT r = result(1, 1, 3);
        // Only the results are cleared and the scores stay at 20 and -10, so the draw has to be
        // read from the results. Both pages then use the winner's panel with the draw title.
        if (c.draw) std::fill(std::begin(r.results), std::end(r.results), 0);
        ResultPlane* plane = open(r, c.own);
        // Shown so that both pages exist. The own page is hidden by this but stays a child, so it
        // can still be examined.
        plane->ShowOtherPlayerInfo();
        engine::Node* own = plane->getChildByTag(ResultPlane::kOwnPageTag);
        engine::Node* other = plane->getChildByTag(ResultPlane::kOtherPageTag);
        EXPECT_EQ(frameOf(own), c.ownPanel) << c.own;
        EXPECT_EQ(frameOf(own->getChildByTag(ResultPlane::kTitleTag)), c.ownTitle) << c.own;
        EXPECT_EQ(frameOf(other), c.otherPanel) << c.own;
        EXPECT_EQ(frameOf(other->getChildByTag(ResultPlane::kTitleTag)), c.otherTitle) << c.own;
        EXPECT_NE(own->getChildByTag(ResultPlane::kTitleTag)->getChildByTag(ResultPlane::kTitleAniTag),
                  nullptr);
        // The portrait stands at the same point in all three outcomes.
        EXPECT_EQ(own->getChildByTag(ResultPlane::kPortraitTag)->getPosition(), engine::Vec2(140, 244));
        plane->removeFromParent();
    }
}

// A dialog created to stay (word 456, an onlooker) keeps saying so: a tap 2, OK 0; otherwise
// both say 1. (The flag is not cleared when the own page is built.)
TEST_F(ResultPlaneTest, ItClosesWithTheCodeOfItsStayFlag) {
    struct Case {
        bool stay;
        bool tap;
        int code;
    };
    const Case cases[] = {{false, true, 1}, {false, false, 1}, {true, true, 2}, {true, false, 0}};
    for (const Case& c : cases) {
        // The listener is shared by all the cases, so the codes of the one before are dropped.
        listener.codes.clear();
        ResultPlane* plane = open(result(1, 1, 3), 0, c.stay);
        ASSERT_NE(plane, nullptr);
        EXPECT_EQ(plane->getOpacity(), ResultPlane::kShade);
        if (c.tap) {
            engine::Touch touch(1, engine::Vec2(10, 10));
            // The dialog has to claim the touch when it begins. The code is sent by the time the
            // touch has ended.
            EXPECT_TRUE(plane->touchBegan(touch));
            plane->touchEnded(touch);
        } else {
            auto* ok = dynamic_cast<engine::ControlButton*>(plane->getChildByTag(ResultPlane::kOwnOkTag));
            ASSERT_NE(ok, nullptr);
            // The button is fired through its own event, so this also covers the link from OK to
            // the listener.
            ok->sendActionsForControlEvents(engine::ControlEvent::TouchUpInside);
        }
        // The whole list is compared, so closing twice fails even when the code is right.
        EXPECT_EQ(listener.codes, std::vector<int>{c.code}) << c.stay << c.tap;
        // The dialog is looked up through the scene because the plane pointer may no longer be
        // valid once it has closed.
        EXPECT_EQ(scene->getChildByTag(45), nullptr) << "the dialog removed itself";
    }
}

}  // namespace
