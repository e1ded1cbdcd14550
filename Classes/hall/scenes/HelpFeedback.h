#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/engine/Layer.h"

class GameData;

// What the help screen needs of the feedback service, which is built after the hall: a client
// holding the user's parameters and the in-app feedback screen. The service installs its
// makers; until then the client only keeps its parameters and the screen is an empty layer.
//
// Main thread only.
class FeedbackScreen : public engine::Layer {
public:
    static FeedbackScreen* create() { return engine::createDefault<FeedbackScreen>(); }
    // Forgets what the screen showed before it is removed.
    virtual void reset() {}
};

class FeedbackClient {
public:
    using Paras = std::map<std::string, std::string>;
    virtual ~FeedbackClient() = default;

    virtual void setClientParas(const Paras& paras) { paras_ = paras; }
    Paras& paras() { return paras_; }
    // The owner is done with the client: it goes once nothing of the service uses it.
    virtual void autoreleaseSelf() { delete this; }

private:
    Paras paras_;
};

struct FeedbackProxy {
    using ClientMaker = std::function<FeedbackClient*(FeedbackScreen* screen)>;
    using ScreenMaker = std::function<FeedbackScreen*(FeedbackClient* client, int priority)>;

    static FeedbackClient* createFeedbackClient(FeedbackScreen* screen);
    // An autoreleased screen for the client, taking touches at the priority.
    static FeedbackScreen* createFeedbackUI(FeedbackClient* client, int priority);
    // Empty makers give the stand-ins back.
    static void install(ClientMaker client, ScreenMaker screen);
};

struct FeedbackClientParaGettor {
    using Gettor = std::function<FeedbackClient::Paras(GameData* data)>;

    // The user's parameters for a client (none until the service installs its gettor).
    static FeedbackClient::Paras initFeedbackParas(GameData* data);
    static void install(Gettor gettor);
};
