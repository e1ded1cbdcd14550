/*
 * Builds one player's line of the result dialog from the win record and the table state. The chair
 * indexes the record's sides, places and score changes, and also selects the name held by the game
 * app. All parts are created and measured before the row sets its height, because the common
 * centre line is worked out from the tallest of them; they are then placed from left to right.
 */
#include "game/table/CResultPlayerInfoItem.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "common/text/Charset.h"
#include "game/framework/MyGameWinApp.h"
#include "game/rules/WinResult.h"
#include "platform/engine/Label.h"

using engine::Vec2;

const engine::Color3B CResultPlayerInfoItem::kOwnColor{98, 79, 74};
const engine::Color3B CResultPlayerInfoItem::kOtherColor{98, 79, 74};

namespace {

constexpr const char* kPlaceBadges[] = {"game_rs_mc_touke.png", "game_rs_mc_erke.png",
                                        "game_rs_mc_sanke.png", "game_rs_mc_erla.png",
                                        "game_rs_mc_dala.png"};

// A side that is neither king nor guard, an unknown value included, gets the third badge.
const char* roleBadge(int role) {
    if (role == SK_SIDE_KING) return "game_rs_st_huang.png";
    if (role == SK_SIDE_GUARD) return "game_rs_st_bao.png";
    return "game_rs_st_fan.png";
}

// Anchored at the left middle, so the row places a label by its left edge and its centre line.
engine::Label* rowLabel(const std::string& text, bool own) {
    engine::Label* label = engine::Label::create(text, "Arial", CResultPlayerInfoItem::kFontSize);
    label->setColor(own ? CResultPlayerInfoItem::kOwnColor : CResultPlayerInfoItem::kOtherColor);
    label->setAnchorPoint(Vec2(0, 0.5f));
    return label;
}

}  // namespace

CResultPlayerInfoItem* CResultPlayerInfoItem::create(const _tagGAME_WIN_RESULT* record, int chair,
                                                     int outcome) {
    auto* row = new CResultPlayerInfoItem();
    return engine::finishCreate(row, row->initWithResult(record, chair, outcome));
}

const char* CResultPlayerInfoItem::getKeCiFileName(int chair, const _tagGAME_WIN_RESULT* record) {
    // The chair is checked before it indexes the record.
    if (!record || chair < 0 || chair >= SK_CHAIRS) return nullptr;
    const int place = record->places[chair];
    // Places count from 1 and the badges from 0: place 1 takes entry 0, while place 0 gives null.
    return place >= 1 && place <= SK_CHAIRS ? kPlaceBadges[place - 1] : nullptr;
}

std::string CResultPlayerInfoItem::scoreText(int change) {
    // Room for the sign, the ten digits of the largest int and the terminator. Zero is written as
    // "+0".
    char text[24];
    // The magnitude as a wider type: the smallest int has no positive twin.
    std::snprintf(text, sizeof text, change < 0 ? "-%lld" : "+%lld",
                  std::llabs(static_cast<long long>(change)));
    return text;
}

bool CResultPlayerInfoItem::initWithResult(const _tagGAME_WIN_RESULT* record, int chair, int) {
    if (!record || chair < 0 || chair >= SK_CHAIRS || !engine::Sprite::init()) return false;
    setOpacity(0);  // the row has no picture of its own: only its parts draw
    engine::Sprite* separator = engine::Sprite::createWithSpriteFrameName(kSeparator);
    engine::Sprite* role = engine::Sprite::createWithSpriteFrameName(roleBadge(record->sides[chair]));
    if (!separator || !role) return false;
    separator->setAnchorPoint(Vec2(0, 0));
    separator->setPosition(0, 0);
    addChild(separator, 0, kSeparatorTag);

    CMyGameWinApp* app = CMyGameWinApp::sharedGpGameWinApp();
    const bool own = chair == app->GetChairNO();
    // The app's name is GBK and the label needs UTF-8; this local keeps the bytes alive during the
    // conversion.
    const std::string gbk = app->getUserName(chair);
    engine::Label* name =
        rowLabel(Charset::convert(Charset::kGbkToUtf8, gbk.data(), static_cast<int>(gbk.size())), own);
    engine::Label* score = rowLabel(scoreText(record->gameWin.scoreDiffs[chair]), own);
    const char* badge = getKeCiFileName(chair, record);
    engine::Sprite* place = badge ? engine::Sprite::createWithSpriteFrameName(badge) : nullptr;
    // A row without a place keeps the score in the column of the others.
    engine::Sprite* measure = place ? place : engine::Sprite::createWithSpriteFrameName(kPlaceBadges[0]);
    const engine::Size placeSize = measure ? measure->getContentSize() : engine::Size();

    const engine::Size separatorSize = separator->getContentSize();
    const float tallest = std::max({role->getContentSize().height, name->getContentSize().height,
                                    placeSize.height, score->getContentSize().height});
    // With a tallest part of 40 and a separator of 4, the row is 46 high and the centre line below
    // lies at 29.
    setContentSize(engine::Size(separatorSize.width, tallest + separatorSize.height + 2));

    const float y = getContentSize().height / 2 + separatorSize.height + 2;
    role->setAnchorPoint(Vec2(0, 0.5f));
    role->setPosition(20, y);
    addChild(role, 0, kRoleTag);
    const float roleRight = role->getPositionX() + role->getContentSize().width;
    name->setPosition(roleRight + 10, y);
    addChild(name, 0, kNameTag);
    // Measured from the role badge and not from the name, so the name's length does not move the
    // columns. A role badge 50 wide ends at 70, which puts the name at 80 and the place at 280.
    const float placeX = roleRight + 210;
    if (place) {
        place->setAnchorPoint(Vec2(0, 0.5f));
        place->setPosition(placeX, y);
        addChild(place, 0, kPlaceTag);
    }
    score->setPosition(placeX + placeSize.width + 10, y);
    addChild(score, 0, kScoreTag);
    return true;
}
