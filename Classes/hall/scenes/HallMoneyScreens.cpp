/*
 * Opens the safe-box plane and the salary dialog over the lobby and passes the hall's answers on
 * to them. No pointer to either is kept: the answers look the child up by tag, so one arriving
 * after the player closed it finds nothing to update. A button click shows what is known at once,
 * then sends the query whose answer fills in the rest.
 */
#include "Classes/hall/scenes/HallMoneyScreens.h"

#include "Classes/hall/core/HallCore.h"
#include "Classes/hall/core/ICore.h"
#include "Classes/hall/core/IUserGameInfo.h"
#include "Classes/hall/scenes/HallMoneyBoxPlane.h"
#include "Classes/hall/scenes/SalaryDialog.h"
#include "common/text/StringUtils.h"
#include "common/ui/Toast.h"

namespace hallmoney {

void installPlanes() {
    HallMoneyBoxPlane::install();
}

// --- the safe box --------------------------------------------------------------------------

HallMoneyBoxPlane* popupSaveBox(engine::Node* lobby, int salaryFlag, int deposit, int takeOut,
                                int saveIn) {
    // takeOut becomes the plane's preset amount and saveIn its cap. The new plane is made before
    // the old one is removed, so when creation fails the one on screen stays.
    HallMoneyBoxPlane* plane = HallMoneyBoxPlane::create(salaryFlag, deposit, takeOut, saveIn,
                                                         HallCore::sharedHallCore());
    if (!plane) return nullptr;
    Toast::dismiss(lobby);
    lobby->removeChildByTag(kSafeBoxTag);
    plane->setPosition(0, 0);
    lobby->addChild(plane, kSafeBoxZ, kSafeBoxTag);
    return plane;
}

HallMoneyBoxPlane* onSafeboxClicked(engine::Node* lobby) {
    ICore* core = ICore::sharedCore();
    IUserGameInfo* info = core->getUserGameInfo();
    // The safe-box deposit shows 0 until onQuerySafeDeposit brings it; without user information
    // the carried deposit also starts at 0.
    HallMoneyBoxPlane* plane = popupSaveBox(lobby, 0, info ? info->getDeposit() : 0, 0, 0);
    core->querySafeDeposit(core->getUserId());
    return plane;
}

HallMoneyBoxPlane* shownPlane(engine::Node* lobby) {
    return dynamic_cast<HallMoneyBoxPlane*>(lobby->getChildByTag(kSafeBoxTag));
}

bool onQuerySafeDeposit(engine::Node* lobby, int amount, int second) {
    HallMoneyBoxPlane* plane = shownPlane(lobby);
    if (plane) plane->updateBoxDeposit(amount, second);
    return plane != nullptr;
}

void onGetRndKey(engine::Node* lobby, int key) {
    if (HallMoneyBoxPlane* plane = shownPlane(lobby)) plane->moveDeposit(key);
}

bool onMoveSucceeded(engine::Node* lobby) {
    HallMoneyBoxPlane* plane = shownPlane(lobby);
    // The plane removes itself during this call, so afterwards its pointer may be compared with
    // null but not followed.
    if (plane) plane->updateMoveDeposit();
    return plane != nullptr;
}

bool onTransferSucceeded(engine::Node* lobby) {
    HallMoneyBoxPlane* plane = shownPlane(lobby);
    if (plane) plane->updateTransferDeposit();
    return plane != nullptr;
}

void onDepositLimitOk(engine::Node* lobby, int amount) {
    if (HallMoneyBoxPlane* plane = shownPlane(lobby)) plane->updateEditDeposit(amount);
}

void onKeepDepositOk(engine::Node* lobby, int amount) {
    if (HallMoneyBoxPlane* plane = shownPlane(lobby)) plane->updateTransferDeposit(amount);
}

// --- salary --------------------------------------------------------------------------------

SalaryDialog* onSalaryClicked(engine::Node* lobby) {
    SalaryDialog* dialog = SalaryDialog::create(HallCore::sharedHallCore()->getUnitSalary());
    if (!dialog) return nullptr;
    Toast::dismiss(lobby);
    lobby->removeChildByTag(kSalaryTag);
    dialog->setPosition(0, 0);
    lobby->addChild(dialog, kSalaryZ, kSalaryTag);
    ICore* core = ICore::sharedCore();
    core->querySalaryDeposit(core->getUserId());
    return dialog;
}

void onQuerySalaryDeposit(engine::Node* lobby, int amount) {
    // An open salary dialog takes the answer first; the safe-box plane gets it only when there is
    // none.
    if (auto* dialog = dynamic_cast<SalaryDialog*>(lobby->getChildByTag(kSalaryTag))) {
        dialog->setSalaryDeposit(amount);
    } else if (HallMoneyBoxPlane* plane = shownPlane(lobby)) {
        plane->updatePlaneSalary(amount);
    }
}

void onTakeSalarySucceeded(engine::Node* lobby) {
    lobby->removeChildByTag(kSalaryTag);
    Toast::show(StringUtils::getStringById("HLS_SALARY_GOT"), Toast::kShort, lobby);
    if (HallMoneyBoxPlane* plane = shownPlane(lobby)) plane->updatePlaneSalary(0);
}

}  // namespace hallmoney
