/*
 * Makes planes through one process-wide function pointer, so callers need no concrete plane class;
 * the factory installed last is the one used.
 */
#include "game/framework/MoneyBoxPlane.h"

namespace {

MoneyBoxPlane::Factory factory_ = nullptr;

}  // namespace

MoneyBoxPlane* MoneyBoxPlane::create(int kind, int deposit, int shortfall, int excess,
                                     SafeBoxListener* listener) {
    return factory_ ? factory_(kind, deposit, shortfall, excess, listener) : nullptr;
}

void MoneyBoxPlane::installFactory(Factory factory) {
    factory_ = factory;
}
