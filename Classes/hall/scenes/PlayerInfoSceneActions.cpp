// The player information screen: what the player does and what the hall answers.
#include "Classes/hall/scenes/PlayerInfoScene.h"

#include <cstdio>
#include <vector>

#include "Classes/hall/core/HallCore.h"
#include "Classes/hall/core/HallInterface.h"
#include "Classes/hall/core/ICore.h"
#include "Classes/hall/core/LaunchServices.h"
#include "Classes/hall/core/UserData.h"
#include "Classes/hall/scenes/AccountForm.h"
#include "common/session/GameData.h"
#include "common/session/PopularityInfo.h"
#include "common/text/StringUtils.h"
#include "common/text/TextFormat.h"
#include "common/ui/AudioEngine.h"
#include "common/ui/GamePropHelpClass.h"
#include "common/ui/OnPositiveClickListener.h"
#include "platform/base/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"

using engine::Vec2;
namespace form = account_form;

namespace {

constexpr engine::Color3B kTipColour{47, 36, 27};
// Taken off both sides: a ground 100 wide leaves 88 for the text.
constexpr float kCountMargin = 6;  // a count's room inside each side of its ground

const char* text(const char* key) {
    return StringUtils::getStringById(key);
}

void pressSound() {
    AudioEngine::shareAudioEngine()->playPressEffect();
}

// Packs a day into one YYYYMMDD number, whose order is the order of the days. tm counts years from
// 1900 and months from 0, so year 100, month 2 and day 5 give 20000305.
int dayNumber(const std::tm& day) {
    return (day.tm_year + 1900) * 10000 + (day.tm_mon + 1) * 100 + day.tm_mday;
}

// The remember flag of the stored account of a name (UTF-8); true when none is stored.
bool rememberedFlag(const std::string& name) {
    // The first account whose stored name matches byte for byte decides.
    for (const _tagUSERLIST_USER20& account : UserData::getUserList20()) {
        if (name == account.szUserName) return account.nRemember != 0;
    }
    return true;
}

}  // namespace

// --- the rules -----------------------------------------------------------------------------------

std::string PlayerInfoScene::winRate(int wins, int bouts) {
    // Without bouts the division is skipped and the result is "0.00%"; 1 win in 3 bouts gives
    // "33.33%".
    const float rate = bouts > 0 ? 100.0f * static_cast<float>(wins) / static_cast<float>(bouts) : 0;
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.2f%%", rate);
    return shown;
}

bool PlayerInfoScene::isMemberOn(int flags, int start, int end, const std::tm& day) {
    // A missing bit 0 or a date of zero or below means no membership, whatever the other values
    // say.
    if ((flags & 1) == 0 || start <= 0 || end <= 0) return false;
    const int today = dayNumber(day);
    // Both ends count: a membership from 20000101 to 20000131 still holds on the 31st and ends the
    // day after.
    return start <= today && today <= end;
}

// An empty guest mark would lie inside every name: it marks none.
bool PlayerInfoScene::isGeneratedName(const std::string& name, const std::string& mark) {
    // Searching bytes is enough for "@" and "~": in UTF-8 the bytes of a multi-byte character are
    // all above the ASCII range, so neither sign can turn up inside one.
    return name.find('@') != std::string::npos || name.find('~') != std::string::npos ||
           (!mark.empty() && name.find(mark) != std::string::npos);
}

// --- touches and buttons ---------------------------------------------------------------------

void PlayerInfoScene::touchEnded(const engine::Touch&) {
    hideFlowerEggTip();
    // A touch beside the controls leaves editing without sending anything. The condition matters
    // because setEditing(false) shows the modify button again, which would bring it back for a
    // name that may not be changed or has just been changed.
    if (renameAllowed_) setEditing(false);
}

// Switches the name row between reading and editing. It does not look at renameAllowed_, so
// callers must make sure renaming is still open; only the mode without a launcher is checked here.
void PlayerInfoScene::setEditing(bool editing) {
    nameLabel_->setVisible(!editing);
    nameBox_->setVisible(editing);
    done_->setVisible(editing);
    modify_->setVisible(!editing && !GameData::sharedGameData()->getConfig().isNolauncher());
}

void PlayerInfoScene::editCallback(engine::Ref*) {
    HallInterface::logEvent("event_resetname", nullptr);
    hideFlowerEggTip();
    pressSound();
    setEditing(true);
}

void PlayerInfoScene::editDoneCallback(engine::Ref*) {
    HallInterface::logEvent("event_resetname_done", nullptr);
    pressSound();
    // Editing closes before the check, so a refused name leaves the old one showing behind the
    // dialog. The typed text stays in the box for the next try.
    setEditing(false);
    valueCheckAndRequest();
}

// Checks the typed name in both encodings and sends the GBK form. The label keeps the old name
// until the hall answers: onModifyUserNameSucceed takes the new one over, while a name already in
// use ends in onUserNameExit.
void PlayerInfoScene::valueCheckAndRequest() {
    const std::string typed = nameBox_->getText();
    const std::string name = form::gbk(typed);
    const char* failure = nullptr;
    // The check supplies the message through failure when it refuses, and the dialog shows it.
    if (!core_->checkSignUpName(name.c_str(), typed.c_str(), failure)) return okDialog(failure);
    core_->modifyUserName(core_->getUserId(), name.c_str());
}

// Tells the player about an unusable name as soon as the box returns. It sends no request; that is
// left to the done button, which runs the same check again.
void PlayerInfoScene::editBoxReturn(engine::EditBox* box) {
    if (box->getTag() != kNameBoxTag) return;
    const std::string typed = box->getText();
    const char* failure = nullptr;
    if (!core_->checkSignUpName(form::gbk(typed).c_str(), typed.c_str(), failure)) {
        okDialog(failure);
    }
}

void PlayerInfoScene::changeSex(engine::Ref* sender) {
    hideFlowerEggTip();
    if (GameData::sharedGameData()->getConfig().isNolauncher()) return;
    pressSound();
    // Any sender but man_ counts as the woman item.
    const int sex = sender == man_ ? 0 : 1;
    HallInterface::logEvent(sex == 0 ? "HALL_CHANGESEX_MAN" : "HALL_CHANGESEX_WOMEN", nullptr);
    // Choosing the current sex again sends nothing. Otherwise the avatar stays as it is until
    // onRegNickInfoSucceed.
    if (sex != core_->getNickSex()) core_->regNickInfo(sex);
}

void PlayerInfoScene::onClickedFlower(engine::Ref*) {
    showFlowerEggTip(kFlower);
}

void PlayerInfoScene::onClickedEgg(engine::Ref*) {
    showFlowerEggTip(kEgg);
}

void PlayerInfoScene::back(engine::Ref*) {
    pressSound();
    onKeyBackClicked();
}

void PlayerInfoScene::onKeyBackClicked() {
    HallScenes* scenes = HallScenes::shared();
    // Without the scene holder or a lobby scene from it, the player stays on this screen. The back
    // button and the back key both end here.
    if (engine::Scene* lobby = scenes ? scenes->roomScene(false) : nullptr)
        engine::Director::shared().replaceScene(lobby);
}

void PlayerInfoScene::onKickedOffPositiveClick() {
    HallInterface::startLoginScene();
}

void PlayerInfoScene::okDialog(const char* message) {
    showDialog(message, OnPositiveClickListener::create(), nullptr);
}

// --- the flower and egg tip ------------------------------------------------------------------

void PlayerInfoScene::showFlowerEggTip(int kind) {
    auto* tip = static_cast<engine::Sprite*>(getChildByTag(kTipTag));
    if (!tip) {
        tip = engine::Sprite::createWithSpriteFrameName("game_propTip.png");
        tip->setAnchorPoint(Vec2(0, 0));
        const engine::Size size = tip->getContentSize();
        engine::Label* title = engine::Label::create("", "Arial", 26);
        title->setColor(kTipColour);
        title->setAnchorPoint(Vec2(0, 1));
        title->setPosition(Vec2(10, size.height - 10));
        tip->addChild(title, 0, kTipTitleTag);
        // The body starts 4 below the title: in a tip 120 high with a title of 30, the title hangs
        // from 110 and the body from 76.
        const float below = size.height - 10 - title->getContentSize().height - 4;
        engine::Label* body = engine::Label::create(
            "", "Arial", 22,
            engine::Size(size.width - 20, size.height - title->getContentSize().height - 20),
            engine::TextHAlignment::Left);
        body->setColor(kTipColour);
        body->setAnchorPoint(Vec2(0, 1));
        body->setPosition(Vec2(10, below));
        tip->addChild(body, 0, kTipTextTag);
        addChild(tip, 5, kTipTag);
    }
    // Any kind other than kFlower shows the egg's texts beside the egg button.
    const bool flower = kind == kFlower;
    static_cast<engine::Label*>(tip->getChildByTag(kTipTitleTag))
        ->setString(text(flower ? "HLS_PLAYERINFO_FLOWER_TITLE" : "HLS_PLAYERINFO_EGG_TITLE"));
    static_cast<engine::Label*>(tip->getChildByTag(kTipTextTag))
        ->setString(text(flower ? "HLS_PLAYERINFO_FLOWER_INFO" : "HLS_PLAYERINFO_EGG_INFO"));
    engine::Node* button = getChildByTag(flower ? kFlowerTag : kEggTag);
    // The tip is anchored at its lower left corner, so for a button 100 wide it begins 80 left of
    // the button's position, at the same height.
    tip->setPosition(button->getPosition() -
                     Vec2(button->getContentSize().width * 4 / 5, 0));
    tip->setVisible(true);
}

void PlayerInfoScene::hideFlowerEggTip() {
    if (engine::Node* tip = getChildByTag(kTipTag)) tip->setVisible(false);
}

// --- popularity -------------------------------------------------------------------------------

void PlayerInfoScene::UpdatePopularityInfo(const _tagGetPopularityInfoQuibOK* record) {
    // Comes before the checks, so an open tip closes even when the record is then ignored.
    hideFlowerEggTip();
    // Records of other users, a null one and the zeroed one from init all stop here and leave the
    // screen as it was.
    if (!record || record->nUserID <= 0 ||
        record->nUserID != GameData::sharedGameData()->getUserId())
        return;
    // Entry 1 is the level that sets the stars; entries 0 and 2 are the two figures of the text,
    // which the top level replaces with a text of its own.
    const int level = record->nPopularity[1];
    CGamePropHelpClass::UpdateStarShow(this, level, kFirstStarTag, kLastStarTag,
                                       "hallinfo_star_bg.png");
    auto* figures = static_cast<engine::Label*>(getChildByTag(kPopularityTag));
    figures->setString(CGamePropHelpClass::IsPopularityTopLevel(level)
                           ? text("HLS_PLAYERINFO_SHENGWANG_TOPLEVEL")
                           : fillString("HLS_PLAYERINFO_SHENGWANG_INFO",
                                        {record->nPopularity[0], record->nPopularity[2]}));
    const std::string counts =
        fillString("HLS_PLAYERINFO_FLOWEREGG_COUNT", {record->nFlowerCount, record->nEggCount});
    for (auto [ground, count] : {std::pair{kFlowerCountGroundTag, kFlowerCountTag},
                                 std::pair{kEggCountGroundTag, kEggCountTag}}) {
        // The grounds and counts come from addPropButton, so buildPopularity must have run before
        // a record of this user gets this far.
        engine::Node* under = getChildByTag(ground);
        auto* shown = static_cast<engine::Label*>(under->getChildByTag(count));
        shown->setString(counts);
        // Both counts stand under each button. Our grounds hold them at full size up to four
        // digits each; longer counts shrink to their own ground, inside its rim, so the two
        // grounds side by side never run into each other.
        const float width = shown->getContentSize().width;
        const float room = under->getContentSize().width - 2 * kCountMargin;
        // With room for 88, a text 110 wide is scaled to 0.8. The scale is set back to 1 when the
        // text fits, so a shorter count undoes an earlier shrinking.
        shown->setScale(width > room ? room / width : 1);
    }
}

// --- the hall's answers -----------------------------------------------------------------------

void PlayerInfoScene::onQuerySafeDepositSucceed(int amount, int) {
    onQueryBackDepositSucceed(amount);
}

void PlayerInfoScene::onQueryBackDepositSucceed(int amount) {
    // The label exists only where the safe box is supported. Without it the amount is dropped, but
    // the membership is still asked for below.
    if (auto* shown = static_cast<engine::Label*>(getChildByTag(kSafeDepositTag)))
        shown->setString(std::to_string(amount));
    if (GameData::sharedGameData()->getConfig().isMemberSupport())
        core_->queryMember(core_->getUserId());
}

void PlayerInfoScene::onQueryMemberSucceed(int flags, int start, int end) {
    const std::tm today = platform::Clock::localTime(platform::Clock::time());
    auto* vip = static_cast<engine::Label*>(getChildByTag(kVipTextTag));
    // The text is missing where memberships are unsupported. If the membership does not hold
    // today, the text that buildVipRow chose stays.
    if (!vip || !isMemberOn(flags, start, end, today)) return;
    // Splits the end date by division: 20001231 gives 2000, then 200012 % 100 = 12, then 31.
    vip->setString(fillString("HLS_VIP_TIP_VIP_INFO", {end / 10000, end / 100 % 100, end % 100}));
    vip->setVisible(true);
}

// The stored account moves to the new name with the remember flag it had.
void PlayerInfoScene::onModifyUserNameSucceed() {
    HallInterface::logEvent("event_resetname_sucess", nullptr);
    const std::string name = nameBox_->getText();
    nameLabel_->setString(name);
    // Has to be read before the old account is deleted, as the flag is stored with it; a name not
    // found counts as remembered.
    const bool remember = rememberedFlag(oldName_);
    UserData::deleteUser(oldName_.c_str());
    // The core takes the new name in GBK, while the account list below is written with the UTF-8
    // form.
    core_->setLastGbName(form::gbk(name).c_str());
    UserData::saveUserList20(name.c_str(), core_->getUserId(), remember, core_->getLastPwd().c_str());
    // Closes renaming for good on this screen. The row is then set by hand, because
    // setEditing(false) could show the modify button again.
    renameAllowed_ = false;
    nameLabel_->setVisible(true);
    nameBox_->setVisible(false);
    done_->setVisible(false);
    modify_->setVisible(false);
}

void PlayerInfoScene::onUserNameExit() {
    // The refused name is read for the message before the box is emptied below.
    okDialog(fillString("HLS_USERNAME_EXIST_EX", {nameBox_->getText()}).c_str());
    // Puts the core's last name back to the one used for logging in. renameAllowed_ stays set, so
    // the player can try another name.
    core_->setLastGbName(core_->getLoginingGbName().c_str());
    nameBox_->setText("");
}

void PlayerInfoScene::onRegNickInfoSucceed() {
    // Comes first, so that the avatar is drawn from the core's sex after the change.
    core_->changeNickSex();
    showAvatar(core_->getNickSex());
}
