/*
 * Builds a table on a live connection and takes it down again. The constructor prepares room and
 * players before the table exists, then ties the request object and the notifier to it. The
 * destructor goes the other way: it detaches the table, ends the connection and waits for the
 * worker before the table is removed.
 */
#include "tests/game/framework/MoneyTable.h"

#include "Classes/network/MCClientImpl.h"
#include "tests/peers/Frames.h"

namespace moneytable {

MoneyTable::MoneyTable(const std::string& port, engine::Node* parent) {
    hall.room.options = CGameWinApp::kOptionPlayDeposit;
    hall.room.configs = CGameWinApp::kConfigDepositInGame;
    GameData::sharedGameData()->fillGamePlayer();
    table = PlateTable::create();
    parent->addChild(table);
    client_ = mc::MCClientFactory::createClient("127.0.0.1", port.c_str(), &notify);
    static_cast<MCClientImpl*>(client_)->retain();  // to see the worker let go of it
    request_ = std::make_unique<CMyRequest>(client_);
    request_->setTableLayer(table);
    table->setGameConnect(request_.get());
    notify.setTableLayer(table);
}

MoneyTable::~MoneyTable() {
    auto* impl = static_cast<MCClientImpl*>(client_);
    table->setGameConnect(nullptr);
    request_.reset();  // destroys the connection
    // The one reference left is the constructor's own retain, so the worker has let go.
    peers::pumpUntil([impl] { return impl->referenceCount() == 1; });
    impl->release();
    table->removeFromParent();
}

moneyfakes::FakeMoneyBoxPlane* MoneyTable::plane() const {
    return dynamic_cast<moneyfakes::FakeMoneyBoxPlane*>(
        table->getChildByTag(BaseGame::kMoneyBoxTag));
}

int MoneyTable::ownDeposit() {
    _tagGAMEPLAYER* own = app->GetGamePlayerByUserID(app->GetUserID());
    // -1 keeps a missing player apart from a deposit of 0.
    return own ? own->nDeposit : -1;
}

}  // namespace moneytable
