/*
 * Asks the web service for the promoter's present and shows the outcome. A click sends the request
 * and puts up the waiting display; the answer takes that down, and on success swaps the button for
 * its replacement and stores the claimed mark. A dialog then opens for success and refusal alike,
 * while a failed HTTP response is just logged.
 */
#include "Classes/hall/scenes/HallPresent.h"

#include "Classes/hall/core/BaseScene.h"
#include "Classes/hall/core/ICore.h"
#include "Classes/hall/scenes/DituiDialog.h"
#include "Classes/hall/scenes/HallWebUrls.h"
#include "common/session/GameData.h"
#include "common/ui/AudioEngine.h"
#include "common/ui/Toast.h"
#include "platform/base/Log.h"
#include "platform/engine/UserDefault.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpRequest.h"
#include "platform/http/HttpResponse.h"

namespace hallpresent {

void onPresent(BaseScene* lobby, engine::Node* button, engine::Node* replacement) {
    AudioEngine::shareAudioEngine()->playPressEffect();
    GameData* data = GameData::sharedGameData();
    engine::HttpRequest request;
    request.setUrl(hallweb::presentUrl(data ? data->getConfig().getDaituiID() : 0,
                                       ICore::sharedCore()->getLastUtf8Name()));
    request.setTag(kTag);
    // The callback holds raw pointers, so each node that exists is retained until the answer has
    // been handled; otherwise a scene change in between could leave them dangling. The releases
    // must match these one for one.
    for (engine::Ref* kept : {static_cast<engine::Ref*>(lobby), static_cast<engine::Ref*>(button),
                              static_cast<engine::Ref*>(replacement)}) {
        if (kept) kept->retain();  // until the answer
    }
    request.setResponseCallback([lobby, button, replacement](const engine::HttpResponse& response) {
        onCheckPresentCompleted(lobby, button, replacement, response);
        for (engine::Ref* kept : {static_cast<engine::Ref*>(lobby),
                                  static_cast<engine::Ref*>(button),
                                  static_cast<engine::Ref*>(replacement)}) {
            if (kept) kept->release();
        }
    });
    engine::HttpClient::shared().send(request);
    lobby->showWaitingProcess(1, 15, 0);
}

void onCheckPresentCompleted(BaseScene* lobby, engine::Node* button, engine::Node* replacement,
                             const engine::HttpResponse& response) {
    // The waiting display goes first, so it ends on every path; for a lobby no longer running
    // nothing more happens, not even the claimed mark.
    lobby->hideWaitingProcess();
    if (!lobby->isRunning()) return;
    if (!response.isSucceed()) {
        platform::log("ondituiCompleted response failed, error code: %ld, tag:%s",
                      response.getResponseCode(), response.getTag().c_str());
        return;
    }
    const std::vector<char>& data = response.getResponseData();
    const bool succeeded = !hallweb::presentFailed(std::string(data.begin(), data.end()));
    if (succeeded) {
        if (button) button->setVisible(false);
        if (replacement) replacement->setVisible(true);
        // Flushed at once, so the mark is written out without waiting for a later save.
        engine::UserDefault::shared().setIntegerForKey(kClaimedKey, 1);
        engine::UserDefault::shared().flush();
    }
    Toast::dismiss(lobby);
    lobby->removeChildByTag(kDialogTag);
    if (dituiDialog* dialog = dituiDialog::create(succeeded)) {
        dialog->setPosition(0, 0);
        lobby->addChild(dialog, kDialogZ, kDialogTag);
    }
}

}  // namespace hallpresent
