#pragma once

#include "platform/engine/BackKeyDispatcher.h"
#include "platform/engine/Node.h"
#include "platform/engine/Touch.h"

namespace engine {

// A full-screen node that can take touches and the back key. A layer takes touches one at a
// time (each finger is its own touch, claimed or not). With touches enabled it registers
// as a targeted handler (`registerWithTouchDispatcher`: at `getTouchPriority()`, swallowing by
// default) while it is on stage; with the back key enabled it receives `keyBackClicked` while
// on stage. The default touch handlers claim nothing.
//
// Main thread only.
class Layer : public Node, public TouchHandler, public BackKeyHandler {
public:
    Layer();
    static Layer* create() { return createDefault<Layer>(); }
    bool init() override;
    ~Layer() override;

    void onEnter() override;
    void onExit() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    virtual void setTouchPriority(int priority);
    virtual int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }
    // Registers this layer with the touch dispatcher; override to register differently.
    virtual void registerWithTouchDispatcher();

    void setBackKeyEnabled(bool enabled);
    bool isBackKeyEnabled() const { return backKeyEnabled_; }

    bool touchBegan(const Touch&) override { return false; }
    void keyBackClicked() override {}

private:
    void reregister();

    int touchPriority_ = 0;
    bool touchEnabled_ = false;
    bool swallowsTouches_ = true;
    bool backKeyEnabled_ = false;
};

}  // namespace engine
