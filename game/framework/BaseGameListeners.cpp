/*
 * Connects the buttons of the table's message boxes to the table's own operations. A create
 * function wraps the given table, and the amounts where there are some, in an autoreleased
 * listener that can be passed straight to a dialog. A press of the button then runs the click
 * override, which forwards to one BaseGame method, where the consequences are decided. The table
 * is held as a plain pointer, so it must outlive the listener.
 */
#include "game/framework/BaseGameListeners.h"

#include "game/framework/BaseGame.h"

GameStartedErrorListener* GameStartedErrorListener::create(BaseGame* table) {
    return engine::autoreleased(new GameStartedErrorListener(table));
}
void GameStartedErrorListener::onPositiveClick() {
    if (table_) table_->onGameStartedErrorPositiveClick();
}

SocketGracefullyErrorListener* SocketGracefullyErrorListener::create(BaseGame* table) {
    return engine::autoreleased(new SocketGracefullyErrorListener(table));
}
void SocketGracefullyErrorListener::onPositiveClick() {
    if (table_) table_->onSocketGracefullyErrorPositiveClick();
}

GameKickedOff* GameKickedOff::create(BaseGame* table) {
    return engine::autoreleased(new GameKickedOff(table));
}
void GameKickedOff::onPositiveClick() {
    if (table_) table_->onKickedOffPositiveClick();
}

GameKickedOffIdlePlayer* GameKickedOffIdlePlayer::create(BaseGame* table) {
    return engine::autoreleased(new GameKickedOffIdlePlayer(table));
}
void GameKickedOffIdlePlayer::onPositiveClick() {
    if (table_) table_->onKickedOffIdlePlayerPositiveClick();
}

GameAbortListener* GameAbortListener::create(BaseGame* table) {
    return engine::autoreleased(new GameAbortListener(table));
}
void GameAbortListener::onPositiveClick() {
    if (table_) table_->onGameAbortPositiveClick();
}

GameDepositLimitDaily* GameDepositLimitDaily::create(BaseGame* table, int amount) {
    return engine::autoreleased(new GameDepositLimitDaily(table, amount));
}
void GameDepositLimitDaily::onPositiveClick() {
    // The amount reaches the safe box plane only if one is still open; otherwise the click changes
    // nothing.
    if (table_) table_->onDepositLimitPositiveClick(first_);
}

GameMoveSafeBoxDeposit* GameMoveSafeBoxDeposit::create(BaseGame* table, int shortfall, int excess) {
    return engine::autoreleased(new GameMoveSafeBoxDeposit(table, shortfall, excess));
}
void GameMoveSafeBoxDeposit::onPositiveClick() {
    // Argument order matters: the shortfall is in first_ and the excess in second_, as create
    // passed them.
    if (table_) table_->startupMoneyBox(first_, second_);
}

GameNegativeSafeBoxDeposit* GameNegativeSafeBoxDeposit::create(BaseGame* table) {
    return engine::autoreleased(new GameNegativeSafeBoxDeposit(table));
}
void GameNegativeSafeBoxDeposit::onNegativeClick() {
    if (table_) table_->leaveGame();
}

GameStartupSkyPay* GameStartupSkyPay::create(BaseGame* table) {
    return engine::autoreleased(new GameStartupSkyPay(table));
}
void GameStartupSkyPay::onNegativeClick() {
    // Refusing leads on to paying: the table opens either the charge scene or the quick-pay plane,
    // depending on the shortfall.
    if (table_) table_->onSkyPayNegativeClick();
}
