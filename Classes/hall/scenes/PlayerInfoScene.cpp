// The player information screen: building, entering and leaving.
#include "Classes/hall/scenes/PlayerInfoScene.h"

#include <algorithm>

#include "Classes/hall/core/GameDelegate.h"
#include "Classes/hall/core/HallCore.h"
#include "Classes/hall/core/HallInterface.h"
#include "Classes/hall/core/ICore.h"
#include "Classes/hall/core/IUserGameInfo.h"
#include "Classes/hall/scenes/AccountForm.h"
#include "common/session/GameData.h"
#include "common/session/PopularityInfo.h"
#include "common/text/Charset.h"
#include "common/text/StringUtils.h"
#include "common/text/TextFormat.h"
#include "common/ui/CTopBar.h"
#include "common/ui/RadioMenu.h"
#include "common/ui/RectBG.h"
#include "common/ui/TextBG.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteBatchNode.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/VisibleRect.h"

using engine::VisibleRect;
using engine::Vec2;
namespace form = account_form;

namespace {

constexpr engine::Color3B kLevelColour{20, 225, 235};
constexpr engine::Color3B kPopularityColour{153, 119, 94};
constexpr engine::Color3B kCountColour{46, 34, 24};
constexpr int kGameCoins = 0;  // the process-wide game-coin count: nothing ever changes it

const char* text(const char* key) {
    return StringUtils::getStringById(key);
}

std::string number(int value) {
    return std::to_string(value);
}

// The label comes back without a parent, so the caller has to add it; the position counts in the
// coordinates of whatever node it is added to.
engine::Label* label(const std::string& value, float size, Vec2 anchor, Vec2 at) {
    engine::Label* made = engine::Label::create(value, "Arial", size);
    made->setAnchorPoint(anchor);
    made->setPosition(at);
    return made;
}

const GameConfig& config() {
    return GameData::sharedGameData()->getConfig();
}

}  // namespace

engine::Scene* PlayerInfoScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    // When create() gives null the scene is still returned, just without the information layer.
    if (PlayerInfoScene* layer = create()) scene->addChild(layer);
    return scene;
}

PlayerInfoScene* PlayerInfoScene::create() {
    auto* layer = new PlayerInfoScene();
    return engine::finishCreate(layer, layer->init());
}

// Builds the screen in an order the later steps rely on: the right panel makes the name label, the
// modify button and the tagged popularity children, and only then can the popularity, the name and
// the rename right be filled in.
bool PlayerInfoScene::init() {
    if (!BaseScene::init()) return false;
    setBackKeyEnabled(true);
    setTouchEnabled(true);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    frames.addSpriteFramesWithFile("player_information.plist");
    frames.addSpriteFramesWithFile("floweregg.plist");
    if (engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create("player_information.png", 29)) {
        addChild(batch, 1);
        frames.addSpriteFramesWithFile("base_all.plist");
    }
    engine::Sprite* background = engine::Sprite::create("all_background.jpg");
    background->setPosition(VisibleRect::center());
    addChild(background, -1);
    addChild(CTopBar::create());
    // The 75 is three gaps of 25: left of the left panel, between the panels and right of the
    // right one. The panels share the rest as one third and two thirds. A visible width of 1275
    // leaves 1200, so the left panel spans 25 to 425 and the right one 450 to 1250.
    const float width = engine::Director::shared().getVisibleSize().width - 75;
    buildLeftPanel(width);
    buildRightPanel(width);
    engine::Label* title = label(text("HLS_PLAYERINFO_TITLE"), 42, Vec2(0.5f, 1),
                                 Vec2(VisibleRect::center().x, VisibleRect::top().y - 25));
    title->setColor(engine::Color3B{255, 215, 45});
    addChild(title, 4);
    engine::MenuItem* backItem = engine::MenuItemImage::createWithFrameNames(
        "all_back_normal.png", "all_back_select.png", "", [this](engine::Ref* s) { back(s); });
    backItem->setAnchorPoint(Vec2(0, 1));
    backItem->setPosition(Vec2(VisibleRect::left().x + 30, VisibleRect::top().y - 5));
    engine::Menu* backMenu = engine::Menu::createWithArray({backItem});
    backMenu->setPosition(Vec2(0, 0));
    addChild(backMenu, 3);

    // A zeroed record stands in when no popularity is held. Its user id of 0 makes
    // UpdatePopularityInfo return early, so the zeros and empty stars from buildPopularity stay on
    // screen.
    _tagGetPopularityInfoQuibOK none = {};
    const _tagGetPopularityInfoQuibOK* popularity = GameData::sharedGameData()->GetPopularityInfo(0);
    UpdatePopularityInfo(popularity ? popularity : &none);
    const std::string gbName = core_->getLastGbName();
    // The core keeps the name in GBK while the labels and the stored account list use UTF-8, so it
    // is converted before it is shown, tested or remembered.
    const std::string name =
        Charset::convert(Charset::kGbkToUtf8, gbName.c_str(), static_cast<int>(gbName.size()));
    nameLabel_->setString(name);
    renameAllowed_ = isGeneratedName(name, text("HLS_QR_MASK"));
    // The old name is kept because onModifyUserNameSucceed needs it to find and delete the stored
    // account. A name the hall did not generate loses the modify button, and touchEnded then
    // leaves the editing state alone.
    if (renameAllowed_) oldName_ = name;
    else modify_->setVisible(false);
    HallInterface::logEvent("event_playerinfo", nullptr);
    return true;
}

// --- the left panel: avatar and sex ------------------------------------------------------------

void PlayerInfoScene::buildLeftPanel(float width) {
    // The panel's centre: the margin of 25 plus half of the panel's own width of width / 3.
    // showAvatar repeats this sum, so a change here has to be made there too.
    const float x = VisibleRect::left().x + 25 + width / 6;
    const float bottom = VisibleRect::bottom().y;
    RectBG* panel = RectBG::Create(engine::Size(width / 3, 560));
    panel->setPosition(Vec2(x, bottom + 308));
    addChild(panel);
    // Any sex other than 0 counts as a woman, here as well as in showAvatar and for the chosen
    // radio item.
    showAvatar(GameData::sharedGameData()->getNickSex() != 0 ? 1 : 0);
    engine::Sprite* ground = engine::Sprite::createWithSpriteFrameName("player_button_bg.png");
    // Stretches the ground to a width of 360 whatever its picture measures: one of 180 gets scale
    // 2. The lower bound of 1 keeps an empty frame from dividing by zero.
    ground->setScale(360 / std::max(1.0f, ground->getContentSize().width));
    ground->setPosition(Vec2(x, bottom + 70));
    addChild(ground);
    // Adds the word and the icon to the layer but returns the item without a parent, since the
    // radio menu takes it. The word ends 26 and the icon 70 to the left of the item's centre, so
    // both grow leftwards and never cover the button.
    auto sexItem = [this](float at, const char* key, engine::Color3B colour, const char* icon) {
        engine::MenuItem* item = engine::MenuItemImage::createWithFrameNames(
            "all_radio_unselect.png", "all_radio_select.png", "",
            [this](engine::Ref* s) { changeSex(s); });
        item->setPosition(Vec2(at, VisibleRect::bottom().y + 70));
        engine::Label* word = label(text(key), 33, Vec2(1, 0.5f), Vec2(at - 26, item->getPosition().y));
        word->setColor(colour);
        addChild(word);
        engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(icon);
        picture->setAnchorPoint(Vec2(1, 0.5f));
        picture->setPosition(Vec2(at - 70, item->getPosition().y));
        addChild(picture);
        return item;
    };
    // changeSex tells the two items apart by comparing the sender with man_, so man_ has to be the
    // item that stands for sex 0.
    man_ = sexItem(x - 70, "HLS_PLAYERINFO_MAN", {60, 160, 48}, "player_iconman.png");
    man_->setTag(kManTag);
    woman_ = sexItem(x + 110, "HLS_PLAYERINFO_WOMAN", {225, 60, 55}, "player_iconwoman.png");
    sex_ = RadioMenu::create(man_, woman_, nullptr);
    sex_->setPosition(Vec2(0, 0));
    // The choice is set up directly, without going through changeSex, so opening the screen sends
    // no request to the hall.
    engine::MenuItem* chosen = core_->getNickSex() == 0 ? man_ : woman_;
    sex_->setSelectedItem_(chosen);
    chosen->selected();
    addChild(sex_, 1);
    // Without a launcher the sex cannot be changed: the radio menu is hidden here, and changeSex
    // returns early in the same mode.
    if (config().isNolauncher()) {
        ground->setVisible(false);
        sex_->setVisible(false);
    }
}

// Replaces the avatar rather than adding a second one, so it can run again after each change of
// sex. It works out its place on its own because onRegNickInfoSucceed calls it long after the
// panel was built.
void PlayerInfoScene::showAvatar(int sex) {
    removeChildByTag(kAvatarTag);
    // onExit drops these frames from the cache, so they are loaded again before one is looked up
    // by name.
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("player_information.plist");
    engine::Sprite* avatar =
        engine::Sprite::createWithSpriteFrameName(sex == 0 ? "player_man.png" : "player_woman.png");
    const float width = engine::Director::shared().getVisibleSize().width - 75;
    // The avatar stands 30 above the centre of the panel, which leaves the lower part to the sex
    // buttons at height 70.
    avatar->setPosition(
        Vec2(VisibleRect::left().x + 25 + width / 6, VisibleRect::bottom().y + 308 + 30));
    addChild(avatar, 0, kAvatarTag);
}

// --- the right panel: the rows and the popularity ----------------------------------------------

void PlayerInfoScene::buildRightPanel(float width) {
    // The right panel's centre: the left panel's width / 3, two gaps of 25 and half of its own
    // width of 2 * width / 3.
    const float x = VisibleRect::left().x + 50 + 2 * width / 3;
    const float bottom = VisibleRect::bottom().y;
    RectBG* panel = RectBG::Create(engine::Size(2 * width / 3, 560));
    panel->setPosition(Vec2(x, bottom + 308));
    addChild(panel);
    // Labels start 30 inside the panel's left edge, and values 190 further right. Both columns and
    // rowStep_ must be set before the first row is built, as the row builders, the popularity and
    // the VIP row read them from the fields.
    labelX_ = x - width / 3 + 30;
    valueX_ = labelX_ + 190;
    // Seven rows at the usual step would reach the popularity under them.
    const GameConfig& shown = config();
    // The fixed three are the name, the user id and the win rate; each supported feature adds 1 as
    // a converted bool. With the first row 543 above the bottom, a seventh row at a step of 65
    // would lie at 153, among the stars at 149; at a step of 50 it lies at 243.
    const int rows = 3 + shown.isPayPropSupport() + shown.isScoreGame() + shown.isDepositGame() +
                     shown.isSafeBoxSupport() + shown.isMemberSupport();
    // The call counts this build as well as answering, so it is made once and its result kept for
    // the step, the recommender row and the place of the VIP row.
    const bool recommender = countRecommenderBuild();
    rowStep_ = recommender || rows > 6 ? 50 : 65;
    // The panel's centre at 308 plus half its height of 560, less 45 to the middle of the first
    // row.
    float y = bottom + 308 + 280 - 45;
    buildNameRow(y);
    y -= rowStep_;
    // The user's game info may be null; every figure taken from it then shows as 0.
    IUserGameInfo* info = core_->getUserGameInfo();
    y = addRow(y, "HLS_PLAYERINFO_USERIDTITLE", number(info ? info->getUserId() : 0));
    GameDelegate* game = hallCore_->gameDelegate();
    if (config().isPayPropSupport()) y = addRow(y, "HLS_PLAYERINFO_GAMECOIN", number(kGameCoins));
    // Draws an amount and, 150 to its right on the same line, its level in brackets. A null or
    // empty level leaves the brackets out. The null label key keeps addRow from drawing a second
    // ground, and the amount makes it return the next row's y.
    auto withLevel = [&](float at, int amount, const char* level) {
        if (level && *level) {
            engine::Label* shown = label(std::string("(") + level + ")", 28, Vec2(0, 0.5f),
                                         Vec2(valueX_ + 150, at));
            shown->setColor(kLevelColour);
            addChild(shown, 2);
        }
        return addRow(at, nullptr, number(amount));
    };
    const int score = info ? info->getScore() : 0;
    const int deposit = info ? info->getDeposit() : 0;
    if (config().isScoreGame()) {
        // An empty value draws only the title and its ground and does not move y, so withLevel
        // fills in the same row and does the stepping. Using this call's result would change
        // nothing.
        addRow(y, "HLS_PLAYERINFO_SCORETITLE", "");
        y = withLevel(y, score, game ? game->getPointLevel(score) : "");
    }
    if (config().isDepositGame()) {
        addRow(y, "HLS_PLAYERINFO_DEPOSITTITLE", "");
        y = withLevel(y, deposit,
                      game ? game->getDepositLevel(deposit) : "");
    }
    if (config().isSafeBoxSupport()) {
        addRow(y, "HLS_PLAYERINFO_SAFEBOXDEPOSITTITLE", "");
        // Made by hand instead of through addRow because it needs a tag: onQueryBackDepositSucceed
        // finds it by that tag and replaces the 0 when the amount arrives.
        engine::Label* safe = label("0", 28, Vec2(0, 0.5f), Vec2(valueX_, y));
        addChild(safe, 2, kSafeDepositTag);
        // addRow got an empty value above and did not step, so the step is taken here.
        y -= rowStep_;
    }
    // This builder returns no y, so y still names the win-rate row afterwards and the VIP row is
    // measured from there.
    buildWinRateRow(y);
    // The VIP row follows the win rate, two steps below when the recommender row sits between.
    if (recommender) buildRecommenderRow(Vec2(x, bottom + 308));
    // With the recommender row shown the step is 50 and the VIP row lies 100 below the win rate;
    // without it, it lies one step below.
    if (config().isMemberSupport()) buildVipRow(y - (recommender ? 2 : 1) * rowStep_);
    buildPopularity(x);
}

// A row's label (none for a key of null) and value on its text ground; the next row's y.
float PlayerInfoScene::addRow(float y, const char* labelKey, const std::string& value) {
    // The ground is 400 wide and placed by its centre, 190 right of the value column, so it begins
    // 10 before the values, level with the left side of the name box.
    if (labelKey) {
        TextBG* ground = TextBG::create(engine::Size(400, 40));
        ground->setPosition(Vec2(valueX_ + 190, y));
        addChild(ground, 1);
        addChild(label(text(labelKey), 28, Vec2(0, 0.5f), Vec2(labelX_, y)), 2);
    }
    // Only a row with a value uses up its step. A count of zero arrives as the text "0", which is
    // not empty, so it still takes a row.
    if (!value.empty()) {
        addChild(label(value, 28, Vec2(0, 0.5f), Vec2(valueX_, y)), 2);
        return y - rowStep_;
    }
    return y;
}

// Lays two pairs over each other: the name label with the edit box, and the modify button with the
// done button. setEditing shows one of each pair at a time; the row starts in the reading state,
// and init writes the name into the label.
void PlayerInfoScene::buildNameRow(float y) {
    addRow(y, "HLS_PLAYERINFO_USERNAMETITLE", "");
    nameLabel_ = label("", 28, Vec2(0, 0.5f), Vec2(valueX_, y));
    addChild(nameLabel_, 2);
    nameBox_ = form::makeBox("HLS_SIGNUP_NAME_HINT", false, this);
    nameBox_->setContentSize(engine::Size(425, 64));
    nameBox_->setFont("Arial", 28);
    nameBox_->setInputMode(engine::EditBox::InputMode::SingleLine);
    nameBox_->setPosition(Vec2(valueX_ - 10, y));
    nameBox_->setVisible(false);
    // editBoxReturn recognises the box by this tag and ignores the others.
    addChild(nameBox_, 2, kNameBoxTag);
    const Vec2 at(valueX_ + 470, y);
    modify_ = form::textButton("button_edit_normal.png", "button_edit_select.png",
                               "HLS_PLAYERINFO_MODIFYUSERNAME", 24,
                               [this](engine::Ref* s) { editCallback(s); });
    done_ = form::textButton("button_edit_normal.png", "button_edit_select.png",
                             "HLS_PLAYERINFO_MODIFYFINISHED", 24,
                             [this](engine::Ref* s) { editDoneCallback(s); });
    modify_->setPosition(at);
    done_->setPosition(at);
    done_->setVisible(false);
    if (config().isNolauncher()) modify_->setVisible(false);
    engine::Menu* menu = engine::Menu::createWithArray({modify_, done_});
    // With the menu at the origin, the items' positions are the layer's own coordinates and line
    // up with the row.
    menu->setPosition(Vec2(0, 0));
    addChild(menu, 2);
}

// Strings together separately coloured labels, each starting where the one before ended. With 3
// wins, 1 loss and no draw in 4 bouts it reads "75.00%  3", the win word, "/1", the lose word,
// "/0" and the last word.
void PlayerInfoScene::buildWinRateRow(float y) {
    IUserGameInfo* info = core_->getUserGameInfo();
    const int wins = info ? info->getWin() : 0;
    const int bouts = info ? info->getBout() : 0;
    addRow(y, "HLS_PLAYERINFO_WINRATE", "");
    struct Part {
        // Holds its own string because several parts are joined from temporaries that would be
        // gone before the loop runs.
        std::string text;
        engine::Color3B colour;
    };
    const engine::Color3B plain{255, 255, 255};
    const Part parts[] = {
        {winRate(wins, bouts) + "  ", plain},
        {number(wins), plain},
        {text("HLS_PLAYERINFO_WIN"), {255, 187, 0}},
        {"/" + number(info ? info->getLoss() : 0), plain},
        {text("HLS_PLAYERINFO_LOSE"), {95, 210, 15}},
        {"/" + number(info ? info->getStandOff() : 0), plain},
        {text("HLS_PLAYERINFO_PING"), plain},
    };
    float x = valueX_;
    for (const Part& part : parts) {
        engine::Label* shown = label(part.text, 28, Vec2(0, 0.5f), Vec2(x, y));
        shown->setColor(part.colour);
        addChild(shown, 2);
        // The width is known only once the label exists, so the next start is worked out after
        // each one and adapts to the language and the digits.
        x += shown->getContentSize().width;
    }
}

void PlayerInfoScene::buildVipRow(float y) {
    // Bit 0 of the user type marks a member, the same bit isMemberOn tests in the hall's flags.
    // This is the first guess; onQueryMemberSucceed later puts the end date in the tagged text if
    // the membership holds today.
    const bool member = (core_->getUserType() & 1) != 0;
    engine::Sprite* diamond = engine::Sprite::createWithSpriteFrameName(
        member ? "room_playerdiamond.png" : "room_unplayerdiamond.png");
    diamond->setAnchorPoint(Vec2(0, 0.5f));
    diamond->setPosition(Vec2(labelX_, y));
    addChild(diamond, 2);
    engine::Label* vip = label(text(member ? "HLS_VIP_TIP_ARE_VIP" : "HLS_VIP_TIP_NOT_VIP"), 22,
                               Vec2(0, 0.5f), Vec2(valueX_, y));
    addChild(vip, 2, kVipTextTag);
}

void PlayerInfoScene::buildPopularity(float x) {
    const float bottom = VisibleRect::bottom().y;
    engine::Sprite* split = engine::Sprite::createWithSpriteFrameName("bg_split.png");
    split->setAnchorPoint(Vec2(0.5f, 0));
    split->setPosition(Vec2(x, bottom + 170));
    const engine::Size frame = engine::Director::shared().getFrameSize();
    const float ratio = frame.width / std::max(1.0f, frame.height);
    // Narrower screens get a smaller separator: 960 by 640 is 1.5 and gives 0.842, 1280 by 800 is
    // 1.6 and gives 0.9, 800 by 480 is about 1.67 and gives 0.935, and 16:9 keeps full size.
    split->setScale(ratio < 1.51f ? 0.842f : ratio < 1.61f ? 0.9f : ratio < 1.68f ? 0.935f : 1);
    addChild(split, 1);
    // Stars, prop buttons and their count grounds stack between the separator and the panel's
    // lower edge: the grounds hang under the buttons, clear of that edge.
    const float starY = bottom + 149;
    addChild(label(text("HLS_PLAYERINFO_SHENGWANG"), 28, Vec2(0, 0.5f), Vec2(labelX_, starY)), 2);
    float starX = labelX_ + 120;
    // The tags from first to last must stay consecutive, as UpdatePopularityInfo hands just the
    // two ends of the range to the star helper.
    for (int tag = kFirstStarTag; tag <= kLastStarTag; ++tag) {
        engine::Sprite* star = engine::Sprite::createWithSpriteFrameName("hallinfo_star_bg.png");
        star->setAnchorPoint(Vec2(0, 0.5f));
        star->setPosition(Vec2(starX, starY));
        addChild(star, 2, tag);
        starX += 20 + star->getContentSize().width;
    }
    // A placeholder until a record of this user arrives. starX already includes the gap of 20
    // after the last star, so the text begins 40 behind it.
    engine::Label* figures = label(fillString("HLS_PLAYERINFO_SHENGWANG_INFO", {0, 0}), 26,
                                   Vec2(0, 0.5f), Vec2(starX + 20, starY));
    figures->setColor(kPopularityColour);
    addChild(figures, 2, kPopularityTag);
    const float propY = bottom + 96;
    addChild(label(text("HLS_PLAYERINFO_DAOJU"), 28, Vec2(0, 0.5f), Vec2(labelX_, propY)), 2);
    const float flowerLeft = labelX_ + 80;
    addPropButton(kFlowerTag, kFlowerCountGroundTag, kFlowerCountTag, "prop_flower.png", flowerLeft,
                  propY);
    // Reads the width of the finished flower button, so the flower has to be added first. Half a
    // button is left between the two: at a width of 80 the egg begins 120 right of the flower's
    // left edge.
    const float eggLeft = flowerLeft + 1.5f * getChildByTag(kFlowerTag)->getContentSize().width;
    addPropButton(kEggTag, kEggCountGroundTag, kEggCountTag, "prop_egg.png", eggLeft, propY);
}

// A prop's button (a menu of one item over the screen's touches) from its left edge, its
// picture and its count.
void PlayerInfoScene::addPropButton(int tag, int groundTag, int countTag, const char* prop,
                                    float left, float y) {
    // The tag is captured by value, as the parameter is gone by the time of a click; it selects
    // which of the two tips opens.
    engine::MenuItem* item = engine::MenuItemImage::createWithFrameNames(
        "hall_flowreggbg.png", "hall_flowreggbg.png", "", [this, tag](engine::Ref* s) {
            tag == kFlowerTag ? onClickedFlower(s) : onClickedEgg(s);
        });
    const engine::Size size = item->getContentSize();
    const float x = left + size.width / 2;
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(prop);
    picture->setPosition(Vec2(size.width / 2, size.height / 2));
    item->addChild(picture);
    engine::Menu* button = engine::Menu::createWithArray({item});
    // The tag belongs to the menu, not to the item, so the menu is given the item's size:
    // buildPopularity and showFlowerEggTip both measure the button through that tag.
    button->setContentSize(size);
    // The item sits at the menu's origin, so moving the menu alone places the button.
    item->setPosition(Vec2(0, 0));
    button->setPosition(Vec2(x, y));
    button->setTouchPriority(-129);
    addChild(button, 2, tag);
    engine::Sprite* ground = engine::Sprite::createWithSpriteFrameName("hall_flowregg_num_bg.png");
    // The ground's centre lies 16 below the button's lower edge.
    ground->setPosition(Vec2(x, y - size.height / 2 - 16));
    const engine::Size groundSize = ground->getContentSize();
    engine::Label* count = label("0", 26, Vec2(0.5f, 0.5f),
                                 Vec2(groundSize.width / 2, groundSize.height / 2));
    count->setColor(kCountColour);
    // The count is a child of its ground, not of the layer, so it is reached in two steps: the
    // ground by its tag, then the count within it.
    ground->addChild(count, 0, countTag);
    addChild(ground, 2, groundTag);
}

// --- entering and leaving ------------------------------------------------------------------------

void PlayerInfoScene::onEnter() {
    BaseScene::onEnter();
    // Starts a chain of requests on every entry: the answer fills the safe-box label and then,
    // where memberships are supported, asks for the membership.
    core_->querySafeDeposit(GameData::sharedGameData()->getUserId());
}

void PlayerInfoScene::onExit() {
    BaseScene::onExit();
    // Frees the large picture and its frames while the screen is away. Anything that needs these
    // frames afterwards has to load the plist again, as showAvatar does.
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile("player_information.plist");
    engine::TextureCache::shared().removeTextureForKey("player_information.png");
}
