// The line of tips at the bottom of the online table: rule and secret tips while the table
// waits, guidance tips while a hand runs, and seasonal tips around some server dates. How many
// tips a family has is the text of its count key, so the string table alone changes the sets.
#include "game/framework/GameInfoEx.h"
#include "game/framework/GameWinApp.h"
#include "game/table/CGameScene.h"
#include "game/table/TableTips.h"
#include "platform/engine/Label.h"
#include "platform/engine/VisibleRect.h"

std::string CGameScene::GetTableTipGuizeAnshi() {
    CGameInfoEx* info = GetGameWinApp()->GetGameInfo();
    return TableTips::guizeAnshi(*ruleManager_, info ? info->GetSvrTime() : 0);
}

std::string CGameScene::GetTableTipYinDaoTiaoKan() {
    CGameInfoEx* info = GetGameWinApp()->GetGameInfo();
    return TableTips::yinDaoTiaoKan(info ? info->GetSvrTime() : 0);
}

void CGameScene::CreateUpTableTip() {
    const std::string tip = GetTableTipGuizeAnshi();
    if (tip.empty()) return;
    engine::Label* label = engine::Label::create(tip, "Arial", 28);
    label->setColor(engine::Color3B{79, 228, 209});
    label->setPosition(engine::VisibleRect::bottom() + engine::Vec2(0, 40));
    addChild(label, 0, kTipLabelTag);
    schedule(&CGameScene::ChangeTableTips, kTipSeconds);
}

void CGameScene::ChangeTableTips(float) {
    auto* label = dynamic_cast<engine::Label*>(getChildByTag(kTipLabelTag));
    if (!label) return;
    const std::string tip =
        GetGameWinApp()->IsGameRunning() ? GetTableTipYinDaoTiaoKan() : GetTableTipGuizeAnshi();
    if (!tip.empty()) label->setString(tip);
}

void CGameScene::OPE_ShowUpTableTip(bool show) {
    unschedule(&CGameScene::ChangeTableTips);
    engine::Node* label = getChildByTag(kTipLabelTag);
    if (!label) return;
    if (show) {
        ChangeTableTips(0);
        schedule(&CGameScene::ChangeTableTips, kTipSeconds);
    }
    label->setVisible(show);
}
