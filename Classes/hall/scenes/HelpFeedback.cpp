/*
 * Lets the feedback service plug into the help screen: a maker kept in one static record is used
 * if set, otherwise a plain default answers.
 */
#include "Classes/hall/scenes/HelpFeedback.h"

namespace {

struct Makers {
    FeedbackProxy::ClientMaker client;
    FeedbackProxy::ScreenMaker screen;
    FeedbackClientParaGettor::Gettor paras;
};

// Built on first use, so an install during static initialization also finds it ready.
Makers& makers() {
    static Makers installed;
    return installed;
}

}  // namespace

FeedbackClient* FeedbackProxy::createFeedbackClient(FeedbackScreen* screen) {
    if (makers().client) return makers().client(screen);
    // A bare object; its owner ends it with autoreleaseSelf(), which deletes it.
    return new FeedbackClient();
}

FeedbackScreen* FeedbackProxy::createFeedbackUI(FeedbackClient* client, int priority) {
    if (makers().screen) return makers().screen(client, priority);
    return FeedbackScreen::create();
}

void FeedbackProxy::install(ClientMaker client, ScreenMaker screen) {
    // Both makers are replaced together.
    makers().client = std::move(client);
    makers().screen = std::move(screen);
}

FeedbackClient::Paras FeedbackClientParaGettor::initFeedbackParas(GameData* data) {
    if (makers().paras) return makers().paras(data);
    return {};
}

void FeedbackClientParaGettor::install(Gettor gettor) {
    makers().paras = std::move(gettor);
}
