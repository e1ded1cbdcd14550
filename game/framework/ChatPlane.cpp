/*
 * Chat panel with two ways to send, the typed line and a tap on a preset phrase, which meet in
 * sendChatMessage. There the text is converted to GBK, checked against the rate limit and handed
 * to the delegate, after which the panel closes. The class is also data source and delegate of its
 * own phrase table, whose rows come from numbered string resources.
 */
#include "game/framework/ChatPlane.h"

#include <cstdio>

#include "common/text/StringUtils.h"
#include "game/framework/ChatDelegate.h"
#include "platform/base/Clock.h"
#include "platform/engine/Label.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Sprite.h"

using engine::Size;
using engine::Vec2;

namespace {

constexpr float kCellWidth = 563;
constexpr float kCellHeight = 70;
constexpr float kListHeight = 330;
constexpr float kFontSize = 28;

}  // namespace

ChatPlane* ChatPlane::create(bool noRateLimit, bool longText, int phrases) {
    auto* plane = new ChatPlane(noRateLimit, longText, phrases);
    return engine::finishCreate(plane, plane->init());
}

bool ChatPlane::init() {
    engine::Sprite* board = initBoard();
    if (!board) return false;
    const Vec2 at = board->getPosition();
    const Size size = board->getContentSize();
    // The board's position is its centre, so half its size leads to the corner from which the
    // controls are measured: a 600 by 400 board centred at (480, 320) gives (180, 520).
    const Vec2 topLeft = at + Vec2(-size.width / 2, size.height / 2);

    editBox_ = addEditBox(Size(393, 60), kFontSize, engine::Color3B{0, 0, 0});
    if (!editBox_) return false;
    editBox_->setAnchorPoint(Vec2(0, 1));
    editBox_->setPosition(topLeft + Vec2(58, -56));
    addSendButton(engine::MenuItem::bind(this, &ChatPlane::sendChatMessage), Vec2(0, 1),
                  topLeft + Vec2(450, -49));

    tableView_ = engine::TableView::create(this, Size(kCellWidth, kListHeight));
    tableView_->setDirection(engine::ScrollView::Direction::Vertical);
    tableView_->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    tableView_->setTouchPriority(kControlPriority);
    tableView_->setDelegate(this);
    // The position is the list's lower left corner, hence the list height in the offset: its top
    // lies 126 below the board's top and its bottom 456 below.
    tableView_->setPosition(topLeft + Vec2(44, -126 - kListHeight));
    addChild(tableView_);
    tableView_->reloadData();
    return true;
}

void ChatPlane::sendChatMessage(engine::Ref*) {
    const std::string& typed = editBox_->getText();
    // Sending an empty line counts as dismissing the panel.
    if (typed.empty()) return close();
    char buffer[kBufferBytes];
    typedGbk(typed, longText_, buffer);
    // Nothing usable came out of the conversion, so the panel stays open with the text still in
    // the field.
    if (buffer[0] == '\0') return;
    if (!noRateLimit_) {
        int64_t now = platform::Clock::time();
        // Times are whole seconds: after a message at 100, one at 101 is held back and one at 102
        // goes out. lastSent_ starts at 0, so the first message passes.
        if (now - lastSent_ <= 1) return;
        lastSent_ = now;
    }
    // Without a delegate the text is dropped, yet the panel still closes.
    if (delegate_) delegate_->chatToTable(buffer);
    close();
}

std::string ChatPlane::phrase(unsigned idx) {
    // Room for the seven-character prefix, any int and the terminator.
    char key[32];
    std::snprintf(key, sizeof key, "G_CHAT_%d", static_cast<int>(idx));
    return StringUtils::getStringById(key);
}

Size ChatPlane::cellSizeForTable(engine::TableView*) {
    return Size(kCellWidth, kCellHeight);
}

unsigned ChatPlane::numberOfCellsInTableView(engine::TableView*) {
    // A negative count must not reach the cast, which would turn -1 into over four billion rows.
    return phrases_ > 0 ? static_cast<unsigned>(phrases_) : 0;
}

engine::TableViewCell* ChatPlane::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell) {
        // A reused cell keeps its label and separator line, so new text is enough; the label is
        // found by the tag set when the cell was built.
        static_cast<engine::Label*>(cell->getChildByTag(kCellTextTag))->setString(phrase(idx));
        return cell;
    }
    cell = engine::TableViewCell::create();
    engine::Label* text = engine::Label::create(phrase(idx), "Arial", kFontSize);
    text->setColor(engine::Color3B{255, 255, 255});
    text->setAnchorPoint(Vec2(0, 0.5f));
    text->setPosition(14, kCellHeight / 2);
    cell->addChild(text, 0, kCellTextTag);
    engine::Sprite* line = engine::Sprite::createWithSpriteFrameName("chat_line.png");
    line->setAnchorPoint(Vec2(0, 0));
    line->setPosition(4, 0);
    cell->addChild(line);
    return cell;
}

void ChatPlane::tableCellHighlight(engine::TableView*, engine::TableViewCell* cell) {
    // Removing an earlier light first keeps a cell from collecting several.
    cell->removeChildByTag(kCellLightTag);
    engine::Scale9Sprite* light = engine::Scale9Sprite::createWithSpriteFrameName("chat_light.png");
    light->setPreferredSize(Size(565, kCellHeight));
    light->setAnchorPoint(Vec2(0, 0));
    light->setPosition(4, 0);
    cell->addChild(light, 0, kCellLightTag);
}

void ChatPlane::tableCellUnhighlight(engine::TableView*, engine::TableViewCell* cell) {
    cell->removeChildByTag(kCellLightTag);
}

void ChatPlane::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    // The phrase passes through the edit box because sendChatMessage reads its text from there, so
    // the rate limit and byte cut apply to phrases too.
    editBox_->setText(phrase(cell->getIdx()));
    sendChatMessage(nullptr);
    // Closes the panel even when the phrase was held back; after a successful send it is already
    // detached and this does nothing.
    close();
}
