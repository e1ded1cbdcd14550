// The lobby's two requests to the activity service: the badge over the activity button that
// bobs while a pay-activity award waits, and the announcement that runs along the top.
#include "Classes/hall/scenes/RoomScene.h"

#include "Classes/hall/core/HallCore.h"
#include "Classes/hall/core/ICore.h"
#include "Classes/hall/scenes/ActivityScene.h"
#include "Classes/hall/scenes/PayActivity.h"
#include "common/session/GameData.h"
#include "platform/base/Log.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/VisibleRect.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpRequest.h"
#include "platform/http/HttpResponse.h"

#include <cmath>
#include <memory>

namespace {

using engine::Vec2;

constexpr float kBarHeight = 40;
// About half transparent, on a scale that ends at 255.
constexpr uint8_t kBarAlpha = 127;
constexpr float kBob = 20, kBobStep = 0.1f, kBobPause = 1;

bool activityConfigured() {
    GameData* data = GameData::sharedGameData();
    return data && data->getConfig().isActivitySupport();
}

// Both requests carry the same tag, so the tag in a failure log does not tell them apart; the
// message text does.
void get(const std::string& url, engine::HttpRequest::ResponseCallback answer) {
    engine::HttpRequest request;
    request.setUrl(url);
    request.setRequestType(engine::HttpRequest::Type::GET);
    request.setTag(payactivity::kTag);
    request.setResponseCallback(std::move(answer));
    engine::HttpClient::shared().send(request);
}

// Keeps the lobby alive while a request is out: released with the answer's call-back, run or
// dropped.
std::shared_ptr<RoomScene> hold(RoomScene* lobby) {
    // The matching release sits in the shared pointer's deleter. Copies of the call-back share
    // this one retain, and it is given back when the last copy is destroyed.
    lobby->retain();
    return std::shared_ptr<RoomScene>(lobby, [](RoomScene* held) { held->release(); });
}

std::string bodyOf(const engine::HttpResponse& response) {
    const std::vector<char>& body = response.getResponseData();
    // Built from the range, since the body is not closed by a zero byte.
    return std::string(body.begin(), body.end());
}

}  // namespace

// If the sprite frame is missing, activityBadge_ stays null, and onGetPayActivityCompleted then
// returns at once.
void RoomScene::createActivityBadge(engine::Node* parent, Vec2 slot) {
    activityBadge_ = engine::Sprite::createWithSpriteFrameName("room_n.png");
    if (!activityBadge_) return;
    activityBadge_->setAnchorPoint(Vec2(0, 0));
    // With the anchor at the lower left corner the offset fixes that corner: slot (100, 50) puts
    // it at (115, 119).
    activityBadge_->setPosition(slot + Vec2(15, 69));
    activityBadge_->setVisible(false);
    parent->addChild(activityBadge_, kBadgeZ);
}

void RoomScene::checkPayActivity() {
    // The request describes the user, so it needs a logged-on id and a name; otherwise it is
    // skipped without a message.
    if (!activityConfigured() || core_->getUserId() <= 0 || core_->getLastUtf8Name().empty()) {
        return;
    }
    get(payactivity::hasAwardUrl(ActivityScene::userFields()),
        [this, held = hold(this)](const engine::HttpResponse& response) {
            // The call-back does not touch held, but capturing it keeps "this" valid until the
            // answer arrives.
            onGetPayActivityCompleted(response);
        });
}

void RoomScene::onGetPayActivityCompleted(const engine::HttpResponse& response) {
    if (!activityBadge_) return;
    // The old state is cleared before the answer is looked at. A failure or a missing award
    // therefore leaves the badge hidden, and repeated answers do not stack several animations on
    // it.
    activityBadge_->stopAllActions();
    activityBadge_->setVisible(false);
    if (!response.isSucceed()) {
        platform::log("onGetPayActivityCompleted response failed, error code: %ld, tag:%s",
                      response.getResponseCode(), response.getTag().c_str());
        return;
    }
    // The retained lobby may have left the screen by the time the answer arrives; no animation is
    // started then.
    if (!isRunning() || !payactivity::readHasAward(bodyOf(response))) return;
    activityBadge_->setVisible(true);
    // Each call makes a new action. An action object carries its own progress, so one object could
    // not stand twice in the sequence.
    auto up = [] { return engine::MoveBy::create(kBobStep, Vec2(0, kBob)); };
    auto down = [] { return engine::MoveBy::create(kBobStep, Vec2(0, -kBob)); };
    // One round lasts 1 + 4 × 0.1 = 1.4 seconds: a pause, then twice 20 up and 20 down, which adds
    // up to no movement.
    activityBadge_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::DelayTime::create(kBobPause), up(), down(), up(), down()})));
}

void RoomScene::getAnnouncement() {
    // In contrast to the award request, this one needs no logged-on user, just the application's
    // name.
    if (!activityConfigured()) return;
    get(payactivity::announcementUrl(GameData::sharedGameData()->getConfig().getAppName()),
        [this, held = hold(this)](const engine::HttpResponse& response) {
            onAnnouncementCompleted(response);
        });
}

void RoomScene::onAnnouncementCompleted(const engine::HttpResponse& response) {
    // A failed or unreadable answer leaves an announcement that is already running as it is.
    if (!response.isSucceed()) {
        platform::log("onAnnouncementCompleted response failed, error code: %ld, tag:%s",
                      response.getResponseCode(), response.getTag().c_str());
        return;
    }
    std::string text;
    if (!payactivity::readAnnouncement(bodyOf(response), text)) return;
    announcementText_ = text;
    showAnnouncement();
}

void RoomScene::showAnnouncement() {
    engine::Rect visible = engine::VisibleRect::rect();
    // Bar and label are built once and reused. Later announcements change just the text and start
    // it again from the right, and the per-frame update is not scheduled a second time.
    if (!announcementBar_) {
        announcementBar_ = engine::LayerColor::create(engine::Color4B{0, 0, 0, kBarAlpha},
                                                      visible.size.width, kBarHeight);
        // The bar hangs from the upper edge of the visible area: with the top at 720 its lower
        // edge lies at 680.
        announcementBar_->setPosition(visible.minX(), visible.maxY() - kBarHeight);
        addChild(announcementBar_, kFrameZ);
        announcement_ = engine::Label::create("", "Arial", 28);
        announcement_->setAnchorPoint(Vec2(0, 0));
        announcementBar_->addChild(announcement_);
        schedule(&RoomScene::announcementUpdate);  // every frame
    }
    announcement_->setString(announcementText_);
    // Centres the text in the bar: a label 30 high gets y = (40 - 30) / 2 = 5. Rounding keeps it
    // on a whole coordinate.
    float y = (kBarHeight - announcement_->getContentSize().height) / 2;
    announcement_->setPosition(visible.size.width, std::round(y));
}

void RoomScene::announcementUpdate(float) {
    if (!announcement_) return;
    // One unit per frame, so the speed follows the frame rate: 60 units a second at 60 frames.
    float x = std::floor(announcement_->getPositionX()) - 1;
    // A text 300 wide is completely out on the left at x = -300 and then starts again at the right
    // edge.
    if (x <= -announcement_->getContentSize().width) x = engine::VisibleRect::rect().size.width;
    announcement_->setPositionX(x);
}
