// The player screen's recommender row: a box for the recommender's id and its submit, bound
// over the recommender service.
#include "Classes/hall/core/ICore.h"
#include "Classes/hall/scenes/AccountForm.h"
#include "Classes/hall/scenes/HallScreens.h"
#include "Classes/hall/scenes/PlayerInfoScene.h"
#include "Classes/hall/scenes/RecommenderBind.h"
#include "common/session/GameData.h"
#include "common/text/StringUtils.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/UserDefault.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpRequest.h"
#include "platform/http/HttpResponse.h"

using engine::Vec2;
namespace form = account_form;

// The count is read before it is raised, and it goes up even where the config keeps the row off.
// The first build reads 0 and the tenth reads 9, both below kShownBuilds; the eleventh reads 10
// and gets no row. Call it once per build of the screen, since a second call uses up another
// showing.
bool PlayerInfoScene::countRecommenderBuild() {
    engine::UserDefault& defaults = engine::UserDefault::shared();
    const int builds = defaults.getIntegerForKey(recommender::kCountKey, 0);
    const bool shown = GameData::sharedGameData()->getConfig().isSupportDiTuirecommender() &&
                       builds < recommender::kShownBuilds;
    defaults.setIntegerForKey(recommender::kCountKey, builds + 1);
    defaults.flush();
    return shown;
}

// Between the win rate and the VIP rows, by the right panel's centre.
void PlayerInfoScene::buildRecommenderRow(Vec2 centre) {
    const bool coins = GameData::sharedGameData()->getConfig().isPayPropSupport();
    // With coins supported the row sits 10 lower, at centre.y - 50 instead of centre.y - 40. The
    // box and the submit both take this y as their top edge.
    const float y = centre.y - 40 - (coins ? 10 : 0);
    recommenderBox_ = form::makeBox("HLS_RECOMMEND_INFO", false, this);
    recommenderBox_->setContentSize(engine::Size(360, 62));
    recommenderBox_->setAnchorPoint(Vec2(0, 1));
    recommenderBox_->setPosition(Vec2(centre.x - 102, y));
    addChild(recommenderBox_, 2);
    recommenderSubmit_ = form::textButton("button_edit_normal.png", "button_edit_select.png",
                                          "HLS_PLAYERINFO_SUMMIT", 24,
                                          [this](engine::Ref* s) { recommenderSubmitOnClick(s); });
    recommenderSubmit_->setAnchorPoint(Vec2(0, 1));
    // The box is 360 wide and ends at centre.x + 258, which leaves a gap of 16 here; a wider box
    // needs the button moved too.
    recommenderSubmit_->setPosition(Vec2(centre.x + 274, y));
    engine::Menu* menu = engine::Menu::createWithArray({recommenderSubmit_});
    menu->setPosition(Vec2(0, 0));
    addChild(menu, 2);
}

void PlayerInfoScene::recommenderSubmitOnClick(engine::Ref*) {
    hideFlowerEggTip();
    submitRecommender(recommender::readId(recommenderBox_->getText()));
}

// The scene stays until the answer comes: the request holds it.
void PlayerInfoScene::submitRecommender(int newSuperior) {
    showWaitingProcess(1, 15, 0);
    recommender::BindFields fields;
    fields.newSuperior = newSuperior;
    fields.userId = core_->getUserId();
    // The old superior comes from the hall device, not from the box.
    fields.oldSuperior = HallDevice::shared().getRecommenderID();
    engine::HttpRequest request;
    request.setUrl(recommender::bindUrl(fields));
    request.setRequestType(engine::HttpRequest::Type::GET);
    request.setTag("submitRecommender");
    // Taken before the send and given back at the end of onSubmitRecommenderCompleted, so the
    // callback's plain this stays valid if the player leaves the screen meanwhile.
    retain();
    request.setResponseCallback(
        [this](const engine::HttpResponse& response) { onSubmitRecommenderCompleted(response); });
    engine::HttpClient::shared().send(request);
}

void PlayerInfoScene::onSubmitRecommenderCompleted(const engine::HttpResponse& response) {
    // Comes before the success test so that a failed request also ends the waiting display.
    hideWaitingProcess();
    if (response.isSucceed()) {
        const std::vector<char>& body = response.getResponseData();
        switch (recommender::readReply(body.data(), body.size())) {
            case recommender::Reply::Bound:
                okDialog(StringUtils::getStringById("HLS_RECOMMEND_INFO_SUCCEED"));
                // The stored 100000 is far above kShownBuilds, so countRecommenderBuild returns
                // false from the next build on. This screen is already built, hence the two
                // setVisible calls below.
                engine::UserDefault::shared().setIntegerForKey(recommender::kCountKey,
                                                               recommender::kBound);
                engine::UserDefault::shared().flush();
                recommenderBox_->setVisible(false);
                recommenderSubmit_->setVisible(false);
                break;
            case recommender::Reply::Refused:
                okDialog(StringUtils::getStringById("HLS_RECOMMEND_INFO_FAILED"));
                break;
            // A body that is no JSON object ends like a failed request: no dialog, and the row
            // stays for another try.
            case recommender::Reply::Unread: break;
        }
    }
    // Must stay last and be reached on every path: it may free the scene, so no member may be
    // touched after it.
    release();
}
