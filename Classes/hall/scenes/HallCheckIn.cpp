/*
 * Runs the daily check-in between the lobby, the stored record and the web service. Opening uses
 * today's cached answer if there is one; otherwise it asks the server, parses and caches the
 * reply, and shows the layer. A claim's reply updates the same shared record, then either shows a
 * refusal on the open layer or replaces that layer with the reward. Replies arrive later, so the
 * lobby is retained while the opening request is under way.
 */
#include "Classes/hall/scenes/HallCheckIn.h"

#include "Classes/hall/core/BaseScene.h"
#include "Classes/hall/core/HallCore.h"
#include "Classes/hall/core/ICore.h"
#include "Classes/hall/scenes/CheckIn.h"
#include "Classes/hall/scenes/CheckInCell.h"
#include "Classes/hall/scenes/CheckInLayer.h"
#include "Classes/hall/scenes/HallWebUrls.h"
#include "common/jni/JniUtils.h"
#include "common/session/GameData.h"
#include "common/session/HallEvents.h"
#include "common/ui/AudioEngine.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpRequest.h"
#include "platform/http/HttpResponse.h"

namespace hallcheckin {
namespace {

void send(int kind, Answer answer) {
    ICore* core = ICore::sharedCore();
    // Zeroed first, so the field is an empty string if no identifier is written.
    char imei[64] = {};
    JniUtils_getImei(imei);
    hallweb::CheckInFields fields;
    GameData* data = GameData::sharedGameData();
    fields.actId = data ? data->getConfig().getCheckInActId() : 0;
    fields.userId = core->getUserId();
    fields.userName = core->getLastUtf8Name();
    fields.deviceId = imei;
    fields.time = platform::Clock::time();
    engine::HttpRequest request;
    request.setUrl(hallweb::checkInUrl(kind, fields));
    request.setRequestType(engine::HttpRequest::Type::GET);
    request.setTag(kTag);
    request.setResponseCallback(std::move(answer));
    engine::HttpClient::shared().send(request);
}

bool configured() {
    GameData* data = GameData::sharedGameData();
    return data && data->getConfig().isCheckinSupport();
}

}  // namespace

void sendPeriod(Answer answer) {
    send(1, std::move(answer));
}

void sendClaim(Answer answer) {
    send(2, std::move(answer));
}

void onCheckIn(BaseScene* lobby) {
    HallEvents::record(kOpenEvent);
    AudioEngine::shareAudioEngine()->playPressEffect();
    if (!configured()) return;
    CheckIn& record = CheckIn::shared();
    // Must come before the cache is read, or yesterday's answer would be shown as today's.
    if (record.IsNewDay()) record.RemoveCurrentRecord();
    std::string cache = record.GetCurrentCheckInInfo();
    if (!cache.empty()) {
        record.parseGetCheckInData(cache);
        onCheckInLayerShow(lobby);
        return;
    }
    record.CleanCheckInInfo();
    // Balanced by the release in the callback, which comes after the last use of the lobby. A new
    // way out between the two would leak it.
    lobby->retain();  // until the answer
    sendPeriod([lobby](const engine::HttpResponse& response) {
        onCheckCheckinCompleted(lobby, response);
        lobby->release();
    });
    lobby->showWaitingProcess(1, 15, 0);
}

void onCheckCheckinCompleted(BaseScene* lobby, const engine::HttpResponse& response) {
    // If the lobby has left the stage meanwhile, the answer is dropped without being parsed or
    // cached.
    if (!lobby->isRunning()) return;
    lobby->hideWaitingProcess();
    if (!response.isSucceed()) {
        platform::log("onCheckCheckinCompleted response failed, error code: %ld, tag:%s",
                      response.getResponseCode(), response.getTag().c_str());
        return;
    }
    const std::vector<char>& body = response.getResponseData();
    std::string text(body.begin(), body.end());
    CheckIn& record = CheckIn::shared();
    record.parseGetCheckInData(text);
    // Stores the raw text, so a later opening on the same day feeds it to the same parser without
    // a request.
    record.AddRecordFileForCurrent(text);
    onCheckInLayerShow(lobby);
}

CheckInLayer* onCheckInLayerShow(BaseScene* lobby) {
    CheckInLayer* layer = CheckInLayer::create(lobby);
    // The new layer is created before the old one is removed, so a failure leaves the old one in
    // place.
    if (!layer) return nullptr;
    lobby->removeChildByTag(kLayerTag);
    layer->setPosition(0, 0);
    lobby->addChild(layer, kLayerZ, kLayerTag);
    return layer;
}

void onClaimAnswered(BaseScene* lobby, CheckInLayer* layer, const std::string& body) {
    CheckIn& record = CheckIn::shared();
    record.parseAddCheckInData(body);
    // Any status but 1 is a refusal: the layer stays open with the server's message and nothing is
    // marked as claimed.
    if (record.claimStatus != 1) {
        layer->showSorry(record.claimMessage.c_str());
        return;
    }
    record.OnAddCheckInSucceeded();
    record.SetLastCheckInDay();
    HallEvents::record(kClaimEvent);
    // Without a lobby the claim is still recorded, but nothing is shown or queried.
    if (!lobby) return;
    // This can destroy the layer passed in, so it must not be used from here on.
    lobby->removeChildByTag(kLayerTag);
    // With no current reward the success layer is skipped, yet the user's figures are still
    // queried.
    if (const Reward* reward = record.currentReward()) {
        showCheckInSuccessLayer(lobby, reward->silverNum, reward->type);
    }
    HallCore::sharedHallCore()->queryUserGameInfo();  // what the server granted
}

void showCheckInSuccessLayer(engine::Node* lobby, int amount, int kind) {
    lobby->removeChildByTag(kSuccessTag);
    if (CheckinSuccessLayer* layer = CheckinSuccessLayer::create(amount, kind)) {
        layer->setPosition(0, 0);
        lobby->addChild(layer, kSuccessZ, kSuccessTag);
    }
}

}  // namespace hallcheckin
