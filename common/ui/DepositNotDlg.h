#pragma once

#include "common/ui/InfoDialog.h"

// The message box shown when the deposit is too low: its OK button offers the safe box, its
// cancel button the deposit store, and a close button at the panel's top-right corner closes
// it without calling any listener.
//
// Main thread only.
class DepositNotDlg : public InfoDialog {
public:
    static constexpr int kCloseEvent = 74;

    static DepositNotDlg* create(const char* text, OnPositiveClickListener* positive,
                                 OnNegativeClickListener* negative);
    ~DepositNotDlg() override;

    bool init(const char* text, OnPositiveClickListener* positive,
              OnNegativeClickListener* negative) override;
    const char* getRightButtonNormalSprite() override;
    const char* getRightButtonPressSprite() override;
    const char* getLeftButtonNormalSprite() override;
    const char* getLeftButtonPressSprite() override;
    void setTouchPriority(int priority) override;

    void onCloseClicked(engine::Ref* sender, unsigned event);
    engine::ControlButton* getCloseButton() const { return closeButton_; }

private:
    engine::ControlButton* closeButton_ = nullptr;  // a child
};
