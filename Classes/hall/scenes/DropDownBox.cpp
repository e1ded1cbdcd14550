/*
 * Shows the stored accounts as a scrolling list and reports the user's choice or deletion to a
 * listener. The account buffer belongs to the caller: init fills it and keeps the pointer, so it
 * must outlive the box. Rows are matched by the name in their label, because table cells are
 * reused for different indexes. A touch looks the name up, reports it and removes the box, while a
 * delete waits for the scheduler, edits the buffer and the stored list, and rebuilds the children.
 * The box, its list and the delete buttons use touch priorities p, p - 1 and p - 2, which have to
 * move together.
 */
#include "Classes/hall/scenes/DropDownBox.h"

#include "Classes/hall/scenes/LoginLayer.h"
#include "common/session/HallEvents.h"
#include "common/ui/MyTableView.h"
#include "common/ui/StandardButton.h"
#include "platform/base/Log.h"
#include "platform/engine/Label.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TableViewCell.h"

#include <cstring>

namespace {

constexpr int kBackgroundTag = 1;
constexpr int kListTag = 2;
constexpr int kCellEvent = 13;

}  // namespace

DropDownBox* DropDownBox::create(OnDropDownBoxListener* listener, _tagUSERLIST_USER20* accounts) {
    auto* box = new DropDownBox();
    return engine::finishCreate(box, box->init(listener, accounts));
}

// Clamps to 1..kMaxRows: 0 gives 1, 2 gives 2 and 7 gives 3. An empty list therefore still has the
// height of one row, and longer lists scroll.
int DropDownBox::rowsFor(int count) {
    return count < 1 ? 1 : count > kMaxRows ? kMaxRows : count;
}

bool DropDownBox::init(OnDropDownBoxListener* listener, _tagUSERLIST_USER20* accounts) {
    if (!engine::Layer::init() || !accounts) return false;
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("h_info_dialog.plist");
    listener_ = listener;
    accounts_ = accounts;
    int last = 0;
    // Must run before build(), which takes the box's height from count_. The second result, last,
    // isn't used here.
    UserData::getUserList20(count_, last, accounts_);
    build();
    setTouchEnabled(true);
    return true;
}

void DropDownBox::build() {
    // Also runs after a deletion, so the old children go first; otherwise a second background and
    // list would pile up under the same tags.
    removeChildByTag(kBackgroundTag);
    removeChildByTag(kListTag);
    int rows = rowsFor(count_);
    engine::Size size(kWidth, kRowHeight * rows);
    if (auto* back = engine::Scale9Sprite::createWithSpriteFrameName("all_box2.png")) {
        back->setContentSize(size);
        back->setAnchorPoint(engine::Vec2(0, 0));
        addChild(back, 3, kBackgroundTag);
    }
    // Set even when the background picture is missing, since touchBegan and the size reported to
    // the listener depend on it. Three rows give 440 x 234.
    setContentSize(size);
    MyTableView* list = MyTableView::create(this, engine::Size(kWidth, kListRowHeight * rows));
    if (!list) return;
    list->setDirection(engine::ScrollView::Direction::Vertical);
    list->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    list->setDelegate(this);
    list->setPosition(7, 12);
    list->setTouchPriority(getTouchPriority() - 1);
    list->reloadData();
    addChild(list, 4, kListTag);
}

void DropDownBox::setTouchPriority(int priority) {
    engine::Layer::setTouchPriority(priority);
    // The list exists once init has built it, so a later change has to be passed on. Reloading
    // runs tableCellAtIndex again, which gives the delete buttons their new priority.
    if (auto* list = static_cast<MyTableView*>(getChildByTag(kListTag))) {
        list->setTouchPriority(priority - 1);
        list->reloadData();
    }
}

bool DropDownBox::touchBegan(const engine::Touch& touch) {
    // The bounding box is in the parent's coordinates, so the touch is converted to that space
    // first. A touch outside isn't claimed.
    return boundingBox().containsPoint(getParent() ? getParent()->convertToNodeSpace(touch.getLocation())
                                                   : touch.getLocation());
}

std::string DropDownBox::nameAt(int index) const {
    if (index < 0 || index >= count_) return "";
    const char* name = accounts_[index].szUserName;
    // The length is bounded by the field's size, so a name that fills it without a terminating
    // zero is still read correctly.
    return std::string(name, strnlen(name, sizeof accounts_[index].szUserName));
}

engine::TableViewCell* DropDownBox::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    // A reused cell already has its label, button and line; only the name and the priority are
    // refreshed below.
    engine::TableViewCell* cell = table->dequeueCell();
    if (!cell) {
        cell = engine::TableViewCell::create();
        engine::Label* name = engine::Label::create("", "Arial", 28);
        name->setColor(engine::Color3B{0, 0, 0});
        name->setAnchorPoint(engine::Vec2(0, 0.5f));
        name->setPosition(70, 45);
        cell->addChild(name, 0, kNameTag);
        engine::ControlButton* remove = standardButtonWithTitle(
            "all_delete.png", "all_deletelight.png", nullptr, this,
            [this, cell](engine::Ref*, unsigned) {
                // The list is rebuilt on deleting: not from inside its own button.
                auto* label = static_cast<engine::Label*>(cell->getChildByTag(kNameTag));
                std::string name = label ? label->getString() : "";
                scheduleOnce("delete", [this, name](float) { deleteItem(name); }, 0);
            },
            engine::ControlEvent::TouchUpInside, getTouchPriority() - 2);
        if (remove) {
            remove->setPosition(28, 45);
            cell->addChild(remove, 1, kDeleteTag);
        }
        if (auto* line = engine::Sprite::createWithSpriteFrameName("h_login_splitline.png")) {
            line->setAnchorPoint(engine::Vec2(0, 0));
            line->setPosition(2, 10);
            line->setScaleX(2);
            cell->addChild(line);
        }
    }
    if (auto* remove = static_cast<engine::ControlButton*>(cell->getChildByTag(kDeleteTag))) {
        remove->setTouchPriority(getTouchPriority() - 2);
    }
    if (auto* label = static_cast<engine::Label*>(cell->getChildByTag(kNameTag))) {
        label->setString(nameAt(static_cast<int>(idx)));
    }
    return cell;
}

void DropDownBox::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    platform::log("cell touched at index: %i", static_cast<int>(cell->getIdx()));
    if (listener_) {
        HallEvents::record(kCellEvent);
        auto* label = static_cast<engine::Label*>(cell->getChildByTag(kNameTag));
        std::string name = label ? label->getString() : "";
        bool found = false;
        // Searches the whole buffer and stops at the first equal name. An empty name never matches
        // and is reported with no password and the remember flag off.
        for (size_t i = 0; i < UserData::kMaxUsers && !found; ++i) {
            const _tagUSERLIST_USER20& record = accounts_[i];
            if (name.empty() || name != std::string(record.szUserName, strnlen(record.szUserName, 32))) {
                continue;
            }
            found = true;
            std::string password(record.szPassword, strnlen(record.szPassword, 32));
            listener_->onDropDownBox(name, record.nRemember == 1, password);
        }
        if (!found) listener_->onDropDownBox(name, false, "");
    }
    removeFromParent();
}

// The row's name is logged by its index, never the name itself.
void DropDownBox::deleteItem(const std::string& name) {
    int index = -1;
    for (int i = 0; i < count_; ++i) {
        if (nameAt(i) == name) index = i;
    }
    platform::log("DropDownBox: deleting row %d", index);
    if (index < 0) {
        if (listener_) listener_->onDeleteItemName(name);
        return;
    }
    // Closes the gap by moving the later records down one place; the ranges overlap, hence
    // memmove. Deleting index 0 moves kMaxUsers - 1 records, and the freed last slot is then
    // cleared so that no record stands twice.
    std::memmove(&accounts_[index], &accounts_[index + 1],
                 sizeof(_tagUSERLIST_USER20) * static_cast<size_t>(UserData::kMaxUsers - index - 1));
    accounts_[UserData::kMaxUsers - 1] = _tagUSERLIST_USER20{};
    UserData::deleteUser(name.c_str());
    --count_;
    if (count_ == 0) accounts_[0].nUserID = 0;
    // The listener may remove the box from its callback, so the guard keeps it alive to the end.
    // The rebuild comes first because onDeleteItem reports the new size: going from three rows to
    // two gives 440 x 156.
    engine::RefGuard guard(this);
    build();
    if (listener_) {
        listener_->onDeleteItem(getContentSize());
        listener_->onDeleteItemName(name);
    }
}
