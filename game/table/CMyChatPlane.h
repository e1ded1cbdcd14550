#pragma once

#include <string>

#include "game/framework/ChatBoardLayer.h"

class QuibChatDelegate;

// This game's chat panel, online and offline: an edit box with its send button, twelve faces
// and six spoken quick phrases (the first one the player's role phrase, hidden without a
// role). A typed line goes out cut to 60 bytes (250 with the long-text flag) at a whole GBK
// character; a face goes out as its code text, a quick phrase as its text. Faces and phrases
// are held back within 4 s of the last one sent (unless the no-rate-limit flag is set): the
// delegate hears `QuibChatTooQuick` instead. A touch ending off the board closes the panel.
//
// Main thread only.
class CMyChatPlane : public ChatBoardLayer {
public:
    static constexpr int kMenuTag = 1;
    static constexpr int kRoleButtonTag = 12;
    static constexpr long kQuickSeconds = 4;  // a face or phrase within this is too quick

    // The flags, the sender's sex (1 woman) and role (0 none, 1 king, 2 guard, 3 third
    // group), and the time of the last face or phrase sent. Null when it cannot be made.
    static CMyChatPlane* create(bool noRateLimit, bool longText, int sex, int role,
                                long lastSendTime);
    bool init() override;

    void setDelegate(QuibChatDelegate* delegate) { delegate_ = delegate; }
    void sendChatMessage(engine::Ref* sender);
    void onSelectFace(engine::Ref* sender);
    // The key texts of the quick phrases: the role phrases, then buttons 13 to 17.
    std::string onSelectBtnHuang();
    std::string onSelectBtnBao();
    std::string onSelectBtnFan();
    std::string onSelectBtnZan();
    std::string onSelectBtnCui();
    std::string onSelectBtnJiong();
    std::string onSelectBtnKan();
    std::string onSelectBtnKu();

    engine::EditBox* getEditBox() const { return editBox_; }
    long getLastSendTime() const { return lastSendTime_; }
    int getPhraseSlots() const { return phraseSlots_; }

private:
    CMyChatPlane(bool noRateLimit, bool longText, int sex, int role, long lastSendTime);
    using engine::LayerColor::init;
    void addButtons(engine::Node* board);
    std::string phraseText(int button);

    engine::EditBox* editBox_ = nullptr;  // a child
    QuibChatDelegate* delegate_ = nullptr;
    long lastSendTime_;
    bool noRateLimit_;
    bool longText_;
    int phraseSlots_;
    int sex_;
    int role_;
};
