#pragma once

#include "common/ui/DialogBase.h"

// The outcome of the lobby's present request (a promoter's reward): a text of success or
// failure and a close button.
//
// Main thread only.
class dituiDialog : public DialogBase {
public:
    static constexpr int kTextTag = 2;

    static dituiDialog* create(bool succeeded);
    void menuCloseCallback(engine::Ref* sender);
    void onExit() override;

private:
    dituiDialog() = default;
    using DialogBase::init;
    bool init(bool succeeded);
};
