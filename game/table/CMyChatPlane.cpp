/*
 * Lays out the chat panel and turns its input into messages for the delegate. A face goes straight
 * out as its code, while a quick phrase is looked up, put into the edit box and sent through
 * sendChatMessage, so it gets the same conversion and length limit as typed text. The rate limit
 * is tested in onSelectFace, before either path, and typed lines do not pass through it. The owner
 * supplies the last send time at creation and gets it back with each message, so the limit can
 * outlast one panel.
 */
#include "game/table/CMyChatPlane.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/text/StringUtils.h"
#include "game/framework/GameAudio.h"
#include "game/table/ChatFaces.h"
#include "game/table/QuickChat.h"
#include "game/table/TableDelegates.h"
#include "platform/base/Clock.h"
#include "platform/engine/Label.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/MenuItemSprite.h"
#include "platform/engine/Sprite.h"

using engine::Size;
using engine::Vec2;

namespace {

constexpr int kColumns = 6;
constexpr float kFacePitch = 110;
// Five buttons at 135 span 540, close to the 550 that six buttons span at 110, so the row keeps
// about the same width with or without a role.
constexpr float kWidePitch = 135;  // the five phrase buttons without a role
constexpr engine::Color3B kPhraseColour{219, 81, 14};

// The result is stored once by the constructor, as the role is fixed for the panel's life.
int slotsForRole(int role) {
    if (role == QuickChat::kKing) return 15;
    if (role == QuickChat::kGuard || role == QuickChat::kThirdGroup) return 14;
    return 13;
}

// The number under the role phrase button's key "G_CHAT_BUTTONTEXT_0_%d".
int roleCaption(int role) {
    if (role == QuickChat::kGuard) return 2;
    if (role == QuickChat::kThirdGroup) return 1;
    return 0;
}

}  // namespace

CMyChatPlane::CMyChatPlane(bool noRateLimit, bool longText, int sex, int role, long lastSendTime)
    : lastSendTime_(lastSendTime),
      noRateLimit_(noRateLimit),
      longText_(longText),
      phraseSlots_(slotsForRole(role)),
      sex_(sex),
      role_(role) {}

CMyChatPlane* CMyChatPlane::create(bool noRateLimit, bool longText, int sex, int role,
                                   long lastSendTime) {
    auto* plane = new CMyChatPlane(noRateLimit, longText, sex, role, lastSendTime);
    return engine::finishCreate(plane, plane->init());
}

bool CMyChatPlane::init() {
    engine::Sprite* board = initBoard();
    if (!board) return false;
    const Size size = board->getContentSize();
    const Vec2 at = board->getPosition();

    editBox_ = addEditBox(Size(490, 62), 24, engine::Color3B{94, 192, 180});
    if (!editBox_) return false;
    editBox_->setAnchorPoint(Vec2(0, 0.5f));
    // Offsets are written as distances from the board's left and bottom edges: 35 - width / 2 from
    // the centre is 35 in from the left.
    editBox_->setPosition(at + Vec2(35 - size.width / 2, 75 - size.height / 2));
    editBox_->setPlaceholderFontColor(engine::Color3B{64, 164, 151});
    addSendButton(engine::MenuItem::bind(this, &CMyChatPlane::sendChatMessage), Vec2(0, 0.5f),
                  at + Vec2(550 - size.width / 2, 75 - size.height / 2));
    addButtons(board);
    return true;
}

// Twelve faces in two rows of six and the six phrase buttons under them, in one menu laid out
// from the board's centre.
void CMyChatPlane::addButtons(engine::Node* board) {
    const Size size = board->getContentSize();
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(board->getPosition());
    menu->setTouchPriority(kControlPriority);
    addChild(menu, 1, kMenuTag);
    // The casts drop fractions, so the buttons start from whole coordinates.
    const float left = static_cast<int>(100 - size.width / 2);
    const float top = static_cast<int>(size.height / 2 - 95);
    auto select = engine::MenuItem::bind(this, &CMyChatPlane::onSelectFace);
    for (int face = 0; face < ChatFaces::kCount; ++face) {
        const std::string frame = ChatFaces::buttonFrame(face);
        auto* button = engine::MenuItemImage::createWithFrameNames(frame, frame, "", select);
        if (!button) continue;
        // Column and row come from the face number: face 7 is column 1, row 1, one pitch right of
        // and one pitch below face 0.
        button->setPosition(left + (face % kColumns) * kFacePitch,
                            top - (face / kColumns) * kFacePitch);
        menu->addChild(button, 0, face);
    }
    const bool hasRole = role_ != QuickChat::kNoRole;
    const float pitch = hasRole ? kFacePitch : kWidePitch;
    const float y = static_cast<int>(size.height / 2 - 345);
    for (int tag = QuickChat::kRoleButton; tag <= QuickChat::kLastButton; ++tag) {
        auto* button = engine::MenuItemImage::createWithFrameNames("chat_qp.png", "chat_qplight.png",
                                                                    "", select);
        if (!button) continue;
        char key[32];
        // The role button's key carries a second number for the role, so a guard reads
        // "G_CHAT_BUTTONTEXT_0_2"; the others use only their distance from the role button.
        if (tag == QuickChat::kRoleButton) {
            std::snprintf(key, sizeof key, "G_CHAT_BUTTONTEXT_%d_%d", 0, roleCaption(role_));
        } else {
            std::snprintf(key, sizeof key, "G_CHAT_BUTTONTEXT_%d", tag - QuickChat::kRoleButton);
        }
        engine::Label* caption = engine::Label::create(StringUtils::getStringById(key), "Arial", 54);
        caption->setScale(0.5f);  // drawn at 54 points, shown at half size to fit the button
        caption->setColor(kPhraseColour);
        const Size buttonSize = button->getContentSize();
        caption->setPosition(buttonSize.width / 2, buttonSize.height / 2 + 4);
        button->addChild(caption);
        // With a role the row starts at the role button; without one it starts at the first
        // ordinary button, so no gap is left at the left edge.
        const int column = hasRole ? tag - QuickChat::kRoleButton : tag - QuickChat::kFirstButton;
        button->setPosition(left + column * pitch, y);
        button->setVisible(hasRole || tag != QuickChat::kRoleButton);
        // The tag is what onSelectFace later reads to tell faces from phrases.
        menu->addChild(button, 0, tag);
    }
}

// --- sending --------------------------------------------------------------------------------

void CMyChatPlane::sendChatMessage(engine::Ref*) {
    const std::string& typed = editBox_->getText();
    // Sending an empty box just closes the panel. Text that leaves nothing after conversion is
    // handled differently below: nothing is sent and the panel stays open.
    if (typed.empty()) return close();
    char buffer[kBufferBytes];
    typedGbk(typed, longText_, buffer);
    if (buffer[0] == '\0') return;
    if (delegate_) delegate_->QuibchatToTable(buffer, lastSendTime_);
    close();
}

void CMyChatPlane::onSelectFace(engine::Ref* sender) {
    if (!noRateLimit_) {
        const long now = static_cast<long>(platform::Clock::time());
        // The limit includes its last second: after a send at 100, a tap at 104 is refused and one
        // at 105 goes out. A refused tap leaves the stored time alone, so repeated tapping does
        // not lengthen the wait.
        if (now - lastSendTime_ <= kQuickSeconds) {
            if (delegate_) delegate_->QuibChatTooQuick();
            return close();
        }
        // Stored before anything is sent, so the delegate receives the time of this message and
        // not of the one before. With the limit switched off the time stays as it was given.
        lastSendTime_ = now;
    }
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!delegate_ || !button) return close();
    const int tag = button->getTag();
    if (tag >= 0 && tag < ChatFaces::kCount) {
        char buffer[kBufferBytes] = {};
        const std::string& code = ChatFaces::face(tag).code;
        // At most one byte less than the buffer is copied into zeroed memory, so the text is
        // always terminated.
        std::memcpy(buffer, code.data(), std::min(code.size(), sizeof buffer - 1));
        delegate_->QuibchatToTable(buffer, lastSendTime_);
        return close();
    }
    if (tag < QuickChat::kRoleButton || tag > QuickChat::kLastButton) return close();
    const std::string text = phraseText(tag);
    if (text.empty()) return;  // the role button without a role
    editBox_->setText(text);
    sendChatMessage(nullptr);
}

// Works in two steps, button to key and key to text. A button without a key gives an empty string
// and skips the string table.
std::string CMyChatPlane::phraseText(int button) {
    std::string key;
    switch (button) {
        case QuickChat::kRoleButton:
            if (role_ == QuickChat::kKing) key = onSelectBtnHuang();
            else if (role_ == QuickChat::kGuard) key = onSelectBtnBao();
            else if (role_ == QuickChat::kThirdGroup) key = onSelectBtnFan();
            break;
        case 13: key = onSelectBtnZan(); break;
        case 14: key = onSelectBtnCui(); break;
        case 15: key = onSelectBtnJiong(); break;
        case 16: key = onSelectBtnKan(); break;
        case 17: key = onSelectBtnKu(); break;
        default: break;
    }
    return key.empty() ? "" : StringUtils::getStringById(key);
}

namespace {
// Read anew for each phrase, so a language changed while the panel is open applies to the next
// tap.
int voice() {
    return GameAudio::shareGameAudio()->getLanguage();
}
}  // namespace

// The three role phrases name their role outright, while the five below pass the panel's own
// role_.
std::string CMyChatPlane::onSelectBtnHuang() {
    return QuickChat::phraseKey(QuickChat::kRoleButton, sex_, QuickChat::kKing, voice());
}
std::string CMyChatPlane::onSelectBtnBao() {
    return QuickChat::phraseKey(QuickChat::kRoleButton, sex_, QuickChat::kGuard, voice());
}
std::string CMyChatPlane::onSelectBtnFan() {
    return QuickChat::phraseKey(QuickChat::kRoleButton, sex_, QuickChat::kThirdGroup, voice());
}
std::string CMyChatPlane::onSelectBtnZan() { return QuickChat::phraseKey(13, sex_, role_, voice()); }
std::string CMyChatPlane::onSelectBtnCui() { return QuickChat::phraseKey(14, sex_, role_, voice()); }
std::string CMyChatPlane::onSelectBtnJiong() { return QuickChat::phraseKey(15, sex_, role_, voice()); }
std::string CMyChatPlane::onSelectBtnKan() { return QuickChat::phraseKey(16, sex_, role_, voice()); }
std::string CMyChatPlane::onSelectBtnKu() { return QuickChat::phraseKey(17, sex_, role_, voice()); }
