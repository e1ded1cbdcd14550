/*
 * Actions whose whole effect happens in update, which therefore ignores its time argument; the
 * callback forms are all reduced to one function that takes the node.
 */
#include "platform/engine/InstantActions.h"

#include "platform/engine/Node.h"

namespace engine {

Show* Show::create() {
    return autoreleased(new Show());
}

void Show::update(float) {
    target_->setVisible(true);
}

Hide* Hide::create() {
    return autoreleased(new Hide());
}

void Hide::update(float) {
    target_->setVisible(false);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return autoreleased(new RemoveSelf(cleanup));
}

void RemoveSelf::update(float) {
    target_->removeFromParent(cleanup_);
}

CallFunc* CallFunc::create(std::function<void()> callback) {
    // Naming the function type picks the node overload. The wrapper itself is never empty, so it
    // has to test the callback inside.
    return create(std::function<void(Node*)>([callback = std::move(callback)](Node*) {
        if (callback) callback();
    }));
}

CallFunc* CallFunc::create(std::function<void(Node*)> callback) {
    return autoreleased(new CallFunc(std::move(callback)));
}

CallFunc* CallFunc::create(std::function<void(Node*, void*)> callback, void* data) {
    // Only the pointer `data` is captured; what it points to must outlive the action.
    return create(std::function<void(Node*)>([callback = std::move(callback), data](Node* node) {
        if (callback) callback(node, data);
    }));
}

CallFunc::~CallFunc() {
    // Balances the retain in withTarget; kept_ stays null for the forms without an engine object
    // as target.
    if (kept_) kept_->release();
}

void CallFunc::update(float) {
    if (callback_) callback_(target_);
}

}  // namespace engine
