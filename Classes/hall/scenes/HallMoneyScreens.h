#pragma once

// The lobby's side of the hall's money dialogs: what its safe-box and salary buttons open and
// what it does with the hall's answers. Each function takes the lobby layer; the answers act
// only on a plane or dialog that is shown.
//
// The lobby's children by tag: the salary dialog (4, z 102), the safe-box plane (5, z 101).
//
// The lobby's other money and promotion entries come with this header: the daily check-in
// (hallcheckin), relief money (HallWelfare, one per lobby), the promoter's present
// (hallpresent), the activity page (ActivityScene) and the invitation dialog (hallshare).
//
// Main thread only.

#include "Classes/hall/scenes/ActivityScene.h"
#include "Classes/hall/scenes/ErweimaDialog.h"
#include "Classes/hall/scenes/HallCheckIn.h"
#include "Classes/hall/scenes/HallPresent.h"
#include "Classes/hall/scenes/HallWelfare.h"

namespace engine {
class Node;
}
class HallMoneyBoxPlane;
class SalaryDialog;

namespace hallmoney {

constexpr int kSalaryTag = 4;
constexpr int kSalaryZ = 102;
constexpr int kSafeBoxTag = 5;
constexpr int kSafeBoxZ = 101;

// At start-up: the table's safe-box plane is the hall's.
void installPlanes();

// --- the safe box --------------------------------------------------------------------------
// The plane with the four values (the first, the salary flag, is the box deposit shown first)
// and the hall core as listener, over the lobby's toast; null when it cannot be made.
HallMoneyBoxPlane* popupSaveBox(engine::Node* lobby, int salaryFlag, int deposit, int takeOut,
                                int saveIn);
// The safe-box button (after the lobby's gate): the plane with the game deposit, then the
// question for the safe deposit (30161).
HallMoneyBoxPlane* onSafeboxClicked(engine::Node* lobby);
HallMoneyBoxPlane* shownPlane(engine::Node* lobby);
// The safe or back deposit answer: true when a shown plane took it; false when the lobby
// hands the amount to the relief decision instead.
bool onQuerySafeDeposit(engine::Node* lobby, int amount, int second);
void onGetRndKey(engine::Node* lobby, int key);
// A take-out or a save succeeded; true when a plane was shown (the lobby then refreshes its
// labels, and after a take-out enters the room when asked).
bool onMoveSucceeded(engine::Node* lobby);
bool onTransferSucceeded(engine::Node* lobby);
// The deposit-limit and keep-deposit dialogs' OKs.
void onDepositLimitOk(engine::Node* lobby, int amount);
void onKeepDepositOk(engine::Node* lobby, int amount);

// --- salary --------------------------------------------------------------------------------
// The salary button (after the gate): the dialog with the unit salary, then the question for
// the salary waiting (30163).
SalaryDialog* onSalaryClicked(engine::Node* lobby);
// The salary answer: to the dialog, or else to the safe-box plane's gift panel.
void onQuerySalaryDeposit(engine::Node* lobby, int amount);
// The payout succeeded: the dialog goes, the toast says so, a shown plane's salary is 0.
void onTakeSalarySucceeded(engine::Node* lobby);

}  // namespace hallmoney
