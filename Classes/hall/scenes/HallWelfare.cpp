/*
 * Runs the relief-money chain for the lobby, from a press or from a background check. Two requests
 * fill the shared welfare state one after the other, then the core is asked for the safe-box
 * deposit, and its answer comes back through onQueryWelfareConfigSucceed, where the decision picks
 * dialog or notice. A press marks the state as checking first, which is how later steps tell it
 * from a background run. Receiving is a third request that closes the dialog and reports the
 * outcome. All three go through send, which holds the lobby meanwhile.
 */
#include "Classes/hall/scenes/HallWelfare.h"

#include "Classes/hall/core/BaseScene.h"
#include "Classes/hall/core/HallCore.h"
#include "Classes/hall/core/ICore.h"
#include "Classes/hall/core/IUserGameInfo.h"
#include "Classes/hall/scenes/HallWebUrls.h"
#include "common/jni/JniUtils.h"
#include "common/session/GameData.h"
#include "common/text/StringUtils.h"
#include "common/text/TextFormat.h"
#include "common/ui/AudioEngine.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpRequest.h"
#include "platform/http/HttpResponse.h"

namespace {

constexpr engine::Color3B kNoticeBrown{140, 85, 0};

std::string deviceId() {
    // Zero-filled, so an id that is not written reads as empty while both commas stay in place.
    char hard[32] = {}, imei[32] = {}, system[32] = {};
    HallCore::sharedHallCore()->getHardId(hard);
    JniUtils_getImei(imei);
    JniUtils_getSystemId(system);
    return std::string(hard) + "," + imei + "," + system;
}

GameConfig* config() {
    GameData* data = GameData::sharedGameData();
    return data ? &data->getConfig() : nullptr;
}

}  // namespace

// Fills the user's fields, signs them and sends the request. The path needs its leading slash, and
// the tag serves to name the request in the log. Without session data the activity id is 0 and the
// normal base address is used.
void HallWelfare::send(const char* path, const char* tag, Answer then) {
    ICore* core = ICore::sharedCore();
    GameConfig* settings = config();
    hallweb::WelfareFields fields;
    fields.actId = settings ? settings->getWelfareActId() : 0;
    fields.userId = core->getUserId();
    fields.userName = core->getLastUtf8Name();
    fields.deviceId = deviceId();
    fields.time = platform::Clock::time();
    engine::HttpRequest request;
    request.setUrl(hallweb::welfareUrl(settings && settings->isWelfareDebug(), path,
                                       hallweb::welfareQuery(fields)));
    request.setTag(tag);
    BaseScene* lobby = lobby_;
    // The continuations capture this object, which the lobby owns, so holding the lobby also keeps
    // them valid until the answer.
    lobby->retain();  // until this answer or its failure
    request.setResponseCallback([lobby, then](const engine::HttpResponse& response) {
        // The guard takes its hold before the request's own one is given back. In the reverse
        // order the release could destroy the lobby while this callback still uses it.
        engine::RefGuard keep(lobby);
        lobby->release();
        // A lobby that is no longer running gets no dialogs or notices; its answer is dropped, and
        // the guard then lets it go.
        if (!lobby->isRunning()) return;
        if (!response.isSucceed()) {
            platform::log("response failed, error code: %ld, tag:%s", response.getResponseCode(),
                          response.getTag().c_str());
            return;
        }
        const std::vector<char>& body = response.getResponseData();
        // The body is copied by range because the bytes carry no terminating zero.
        then(std::string(body.begin(), body.end()));
    });
    engine::HttpClient::shared().send(request);
}

// --- the chain -----------------------------------------------------------------------------

void HallWelfare::onWelfareClicked() {
    AudioEngine::shareAudioEngine()->playPressEffect();
    // Set before the chain starts, since the decision and the "not opened" message depend on it.
    // The background check enters one step later and leaves the state as it is.
    welfare_.state = welfare::kChecking;
    OnGetWelfareConfig();
}

void HallWelfare::OnGetWelfareConfig() {
    GameConfig* settings = config();
    if (!settings || !settings->isWelfareSupport()) return;
    platform::log("get welfare config");
    queryWelfarePresentCount();
}

void HallWelfare::queryWelfarePresentCount() {
    send("/FloorReward/GetPresent", "GET welfarepresentcount", [this](const std::string& body) {
        // An unreadable count ends the chain here, so the configuration is requested only once the
        // count is in the state.
        if (!welfare::readPresentCount(welfare_, body)) return platform::log("!response");
        queryWelfareConfig();
    });
}

void HallWelfare::queryWelfareConfig() {
    send("/FloorReward/GetFAConfig", "GET welfareconfig", [this](const std::string& body) {
        int status = 0;
        if (!welfare::readConfig(welfare_, body, status)) return platform::log("!response");
        platform::log("status is %d", status);
        onQueryWelfareConfigComplete(status);
    });
}

void HallWelfare::onQueryWelfareConfigComplete(int status) {
    if (status == 1) {
        ICore* core = ICore::sharedCore();
        // The deposit arrives later, through onQueryWelfareConfigSucceed; nothing is decided at
        // this point.
        core->querySafeDeposit(core->getUserId());
        return;
    }
    // Only a player who pressed the button is told that relief is closed, and not while another
    // dialog is up. A background check ends silently.
    if (welfare_.state == welfare::kChecking && !lobby_->getChildByTag(BaseScene::kDialogTag)) {
        lobby_->showDialog(StringUtils::getStringById("HLS_WELFARE_NOT_OPENED"), nullptr, nullptr);
    }
}

void HallWelfare::onQueryWelfareConfigSucceed(int safeDeposit) {
    IUserGameInfo* info = ICore::sharedCore()->getUserGameInfo();
    // Missing game information counts as a deposit of 0 in the decision.
    switch (welfare::decide(welfare_, info ? info->getDeposit() : 0, safeDeposit)) {
        case welfare::Show::kDialog:
            return createWelfareLayer();
        case welfare::Show::kNotice:
            return createWelfareNotice();
        case welfare::Show::kNoNotice:
            return hideWelfareNotice();
    }
}

// --- the dialog and the notice -------------------------------------------------------------

void HallWelfare::createWelfareLayer() {
    // The notice gives way to the dialog, and a dialog from an earlier run is removed so that the
    // tag stays unique.
    lobby_->removeChildByTag(kNoticeTag);
    lobby_->removeChildByTag(kLayerTag);
    WelfareLayer* layer = WelfareLayer::create(
        welfare_.state, welfare_.lowerLimit, welfare_.upperLimit, welfare::dialogCount(welfare_),
        welfare_.floorRewardCount, welfare_.dailyLimit);
    if (!layer) return;
    // Makes this object the receiver of the dialog's request for the money, OnApplyWelfare.
    layer->setWelfareListener(this);
    layer->setPosition(0, 0);
    lobby_->addChild(layer, kLayerZ, kLayerTag);
    lobby_->setBackKeyEnabled(false);
}

void HallWelfare::createWelfareNotice() {
    // A hidden notice remains a child of the lobby, so it is shown again instead of being built
    // twice.
    if (engine::Node* notice = lobby_->getChildByTag(kNoticeTag)) {
        notice->setVisible(true);
        return;
    }
    engine::Sprite* notice = engine::Sprite::createWithSpriteFrameName("room_welfare_tipframe.png");
    if (!notice) return;
    engine::Label* text = engine::Label::create(StringUtils::getStringById("HLS_WELFARE_NOTICE"),
                                                "Arial", 24);
    text->setColor(kNoticeBrown);
    engine::Size size = notice->getContentSize();
    text->setPosition(size.width / 2, size.height / 2 - 7);
    notice->addChild(text);
    // Hung from its place by its top, whose clear band takes the button's lower edge.
    notice->setAnchorPoint(engine::Vec2(0.5f, 1));
    if (button_) {
        engine::Size button = button_->getContentSize();
        // The anchor is taken out horizontally, so the notice hangs at 80% of the button's width.
        // For a 100 by 50 button anchored at 0.5 that is 30 right of the button's position and 35
        // below it.
        notice->setPosition(button_->getPosition() +
                            engine::Vec2(button.width * (0.8f - button_->getAnchorPoint().x),
                                         -0.7f * button.height));
    }
    lobby_->addChild(notice, 1, kNoticeTag);
}

void HallWelfare::hideWelfareNotice() {
    if (engine::Node* notice = lobby_->getChildByTag(kNoticeTag)) notice->setVisible(false);
}

bool HallWelfare::noticeShown() const {
    engine::Node* notice = lobby_->getChildByTag(kNoticeTag);
    // Being a child is not enough, because hiding leaves the notice in place.
    return notice && notice->isVisible();
}

// --- receiving -----------------------------------------------------------------------------

void HallWelfare::OnApplyWelfare() {
    send("/FloorReward/SendSilver", "GET applywelfare", [this](const std::string& body) {
        int status = 0;
        // An unreadable answer leaves the dialog open and the state unchanged.
        if (!welfare::readApply(body, status)) return platform::log("!response");
        onQueryApplyWelfareComplete(status);
    });
}

void HallWelfare::onQueryApplyWelfareComplete(int status) {
    // The dialog goes before the status is looked at, so the result never appears over it, and the
    // state leaves checking for a refusal as well as a success.
    lobby_->removeChildByTag(kLayerTag);
    welfare_.state = welfare::kTooRich;
    // Negative means refused; 0 and above count as paid, and the message names the upper limit as
    // the amount.
    if (status < 0) {
        lobby_->showDialog(StringUtils::getStringById("HLS_WELFARE_UNSATISEFIED"), nullptr, nullptr);
        return;
    }
    lobby_->showDialog(fillString("HLS_WELFARE_GET_SUCCEEDED", {welfare_.upperLimit}).c_str(),
                       nullptr, nullptr);
    HallCore::sharedHallCore()->queryUserGameInfo();  // the server's silver, shown when it comes
}
