// The online table's open or hidden bao and ge ming: the identities of the five chairs in the
// start record, the marks on the seat plates, the guard's and the rebels' answers, the
// announcements, and the opening of the play stage.
#include <cstdlib>

#include "game/framework/Clock.h"
#include "game/framework/GameAudio.h"
#include "game/framework/CCard.h"
#include "game/framework/GameInfoEx.h"
#include "game/framework/GameWinApp.h"
#include "game/framework/MyRequest.h"
#include "game/rules/GameRuleManager.h"
#include "game/table/CGameScene.h"
#include "game/table/CMyPlayerPlane.h"
#include "game/table/GameManager.h"
#include "game/table/HandActions.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/VisibleRect.h"

using engine::Vec2;
using engine::VisibleRect;

namespace {

// These two are the children of kMingBaoMenuTag (10089), and the next two those of kGeMingMenuTag
// (10099). They go to OPE_ShowTwoButtonsInCenter together with their menu, so menu and button tags
// have to be changed as a set.
constexpr int kOpenBaoTag = 10090;
constexpr int kHiddenBaoTag = 10091;
constexpr int kGeMingTag = 10100;
constexpr int kNotGeMingTag = 10101;
constexpr int kWaitGeMingTag = 10102;
constexpr int kWaitDengJiTag = 10092;
constexpr int kWaitBaoZiTag = 10093;
// This tag, 66 and 73 use gaps in the scene's own Tag list, which goes from 60 to 68 and from 72
// to 74. A new entry there must not take them.
constexpr int kBaoZiTag = 65;
constexpr int kGeMingAnnouncementTag = 66;
constexpr int kGeMingTipTag = 73;
constexpr int kBaoLuTipTag = 10103;
constexpr int kYinShengTipTag = 10104;
constexpr int kGeMingSuccessTipTag = 10105;
// The values stored for each chair in the start record's identities. The hidden one stands for a
// chair whose side is not shown yet, so it is neither guard nor rebel.
constexpr int kIdentityKing = 1;
constexpr int kIdentityGuard = 2;
constexpr int kIdentityRebel = 3;
constexpr int kIdentityHidden = 4;

// Someone looking on has no turn, whatever chair the app reports. The test of info comes before
// its use, so a missing game info simply counts as not the own turn.
bool ownTurn(CGameWinApp* app, CGameInfoEx* info) {
    return !app->IsLookOn() && info && info->GetCurrentChairNO() == app->GetChairNO();
}

}  // namespace

// --- identities ---------------------------------------------------------------------------------------

void CGameScene::SetIdentifyInStartInfoEx(int king, int guard) {
    // With king 2 and guard 4 the chairs 0 to 4 get 3, 3, 1, 3, 2. With king and guard both 2 the
    // king test wins, so chair 2 is king and the others are rebels. With guard -1 the result is 4,
    // 4, 1, 4, 4.
    _tagGAME_START_INFO* start = GetGameStartInfoEx();
    if (!start) return;
    for (int chair = 0; chair < GameManager::kSeats; ++chair) {
        if (chair == king) {
            start->identities[chair] = kIdentityKing;
        } else if (guard == -1) {
            start->identities[chair] = kIdentityHidden;
        } else {
            start->identities[chair] = chair == guard ? kIdentityGuard : kIdentityRebel;
        }
    }
}

// Odd kinds are open and even ones hidden: 1 and 2 when king and guard are two chairs, 3 and 4
// when one chair is both. openPlayStage relies on this when it tests for 1 or 3.
void CGameScene::SetCallFlagInGameStartInfoExMing(int king, int guard) {
    if (_tagGAME_START_INFO* start = GetGameStartInfoEx()) start->baoKind = king == guard ? 3 : 1;
}

void CGameScene::SetCallFlagInGameStartInfoExAn(int king, int guard) {
    if (_tagGAME_START_INFO* start = GetGameStartInfoEx()) start->baoKind = king == guard ? 4 : 2;
}

// Sets the marks outright and takes off the badge, but leaves geMingKind as it is and does not
// redraw the plate. A caller that wants the change on the screen has to call UpdatePlayer
// afterwards.
void CGameScene::setPlateMarks(int chair, bool king, bool guard, bool rebel, bool alone) {
    CMyPlayerPlane* plate = seatPanel(kFirstSeatTag + RUL_GetDrawIndexByChairNO(chair));
    if (!plate) return;
    plate->king = king;
    plate->guard = guard;
    plate->rebel = rebel;
    plate->alone = alone;
    plate->geMingBadge = false;
}

// A rebel's plate after its ge ming: the mark, the badge of the kind (1 declared, 2 won), the
// smoke and the refresh.
void CGameScene::markRebel(int chair, int kind) {
    const int index = RUL_GetDrawIndexByChairNO(chair);
    CMyPlayerPlane* plate = seatPanel(kFirstSeatTag + index);
    if (!plate) return;
    plate->rebel = true;
    // The kind is more than a picture: NTF_MingAn_Bie6 later searches the plates for kind 1 to
    // find the rebel who declared first.
    plate->geMingKind = kind;
    plate->geMingBadge = true;
    OPE_SmokeIn(index);
    plate->UpdatePlayer(chairSex(chair));
}

// With king and guard both 2, chair 2 becomes guard and alone and the other four become rebels.
// The plate's king mark is not touched here, so it must have been set before.
void CGameScene::FreshPlayerIdentfy(int king, int guard) {
    for (int chair = 0; chair < GameManager::kSeats; ++chair) {
        CMyPlayerPlane* plate = seatPanel(kFirstSeatTag + RUL_GetDrawIndexByChairNO(chair));
        if (!plate) continue;
        plate->guard = chair == guard;
        plate->alone = chair == guard && chair == king;
        plate->rebel = chair != guard && chair != king;
        // A plate with a badge keeps its kind, so the rebels marked by markRebel are still told
        // apart after this pass. The others lose a kind left over from earlier.
        if (!plate->geMingBadge) plate->geMingKind = 0;
    }
}

// The time passed is ignored, which lets NTF_MingAn call this at once and NTF_MingAn_Bie6 schedule
// it. The marks must already be on the plates, because only the redraw happens here.
void CGameScene::AutoUpdataIdentify(float) {
    for (int chair = 0; chair < GameManager::kSeats; ++chair) {
        const int index = RUL_GetDrawIndexByChairNO(chair);
        OPE_SmokeIn(index);
        if (CMyPlayerPlane* plate = seatPanel(kFirstSeatTag + index)) {
            plate->UpdatePlayer(chairSex(chair));
        }
    }
}

void CGameScene::hideIdentify() {
    // Counts draw indexes directly instead of converting chairs. All five seats get the same
    // treatment, so the order makes no difference.
    for (int seat = 0; seat < GameManager::kSeats; ++seat) {
        if (CMyPlayerPlane* plate = seatPanel(kFirstSeatTag + seat)) plate->hideIdentity();
    }
}

void CGameScene::ResetPlayerMenStatus() {
    for (int seat = 0; seat < GameManager::kSeats; ++seat) {
        if (CMyPlayerPlane* plate = seatPanel(kFirstSeatTag + seat)) {
            plate->shutOut = false;
            plate->ResetPlayerStatus();
        }
    }
}

// --- buttons and answers ----------------------------------------------------------------------------

void CGameScene::OPE_ShowMingAnBaoButton(bool show) {
    CGameInfoEx* info = getGameInfo();
    // The buttons may appear only while the declare bit is set. A late request to show them turns
    // into a request to hide them, so it also clears away buttons that are still up.
    if (show && !(info && (info->GetStatus() & SK_STATUS_DECLARE))) show = false;
    OPE_ShowTwoButtonsInCenter(kMingBaoMenuTag, kOpenBaoTag, kHiddenBaoTag, true, show);
}

void CGameScene::OPE_ShowGeMingButton(bool show) {
    // Rules without ge ming leave here even when asked to hide, since this method cannot have
    // shown the buttons under them. That lets the notice call it for both kinds of rules.
    if (!ruleManager_->IsSupportGeMing()) return;
    CGameInfoEx* info = getGameInfo();
    if (show && !(info && (info->GetStatus() & SK_STATUS_DECLARE))) show = false;
    OPE_ShowTwoButtonsInCenter(kGeMingMenuTag, kGeMingTag, kNotGeMingTag, true, show);
}

void CGameScene::OPE_ShowWaitGeMingAndMingAn(bool show) {
    OPE_ShowWaitAni(kWaitGeMingTag, "wait_show_GeMingAndMingAn.png", 0, show);
}

namespace {

// Sends the own chair's 36-byte answer (its chair filled in); with the clock, hides it and the
// buttons, and sounds the press when asked.
void answer(CGameScene* scene, _tagBAO_MING_AN record, void (CGameScene::*hideButtons)(bool),
            bool press) {
    // The record is a copy, so filling in the chair does not alter the caller's. Callers need to
    // set only their own answer words.
    record.chair = scene->GetGameWinApp()->GetChairNO();
    scene->REQ_SendMsgToServer(GR_MING_AN, sizeof record, &record, 0);
    Clock* clock = scene->getClock();
    // The answer has gone out by now. Without a clock the method stops here, and neither the
    // buttons nor the sound are touched.
    if (!clock) return;
    clock->setVisible(false);
    (scene->*hideButtons)(false);
    if (press) handactions::pressSound();
}

}  // namespace

void CGameScene::menuBtnMingBaoCallback(engine::Ref*) {
    if (!ownTurn(GetGameWinApp(), getGameInfo())) return;
    // The empty braces set all words to zero, so those not filled in below are sent as zero and
    // not as chance memory.
    _tagBAO_MING_AN record{};
    record.declaration = SK_MINGAN_OPEN;
    answer(this, record, &CGameScene::OPE_ShowMingAnBaoButton, true);
}

// Sends no press sound, because the same answer can also be given without a press.
// menuBtnAnBaoCallback reuses it and adds the sound itself.
void CGameScene::OPE_AutoAnBao() {
    if (!ownTurn(GetGameWinApp(), getGameInfo())) return;
    _tagBAO_MING_AN record{};
    record.declaration = SK_MINGAN_HIDDEN;
    answer(this, record, &CGameScene::OPE_ShowMingAnBaoButton, false);
}

void CGameScene::menuBtnAnBaoCallback(engine::Ref*) {
    OPE_AutoAnBao();
    handactions::pressSound();
}

void CGameScene::menuBtnGeMingCallback(engine::Ref*) {
    if (!ownTurn(GetGameWinApp(), getGameInfo()) || !ruleManager_->IsSupportGeMing()) return;
    _tagBAO_MING_AN record{};
    // Marks the record as an answer to ge ming, and the next word gives the answer itself, 1 for
    // yes and 2 for no. NTF_MingAn_Bie6 looks for the same pair, a set flag with a 1, to announce
    // a rebel.
    record.isGeMing = 1;
    record.geMing = 1;
    answer(this, record, &CGameScene::OPE_ShowGeMingButton, true);
}

void CGameScene::menuBtnNotGeMingCallback(engine::Ref*) {
    if (!ownTurn(GetGameWinApp(), getGameInfo()) || !ruleManager_->IsSupportGeMing()) return;
    _tagBAO_MING_AN record{};
    record.isGeMing = 1;
    record.geMing = 2;
    answer(this, record, &CGameScene::OPE_ShowGeMingButton, true);
}

// The time-out answer to ge ming: its own words 0, 5 and 6.
void CGameScene::OPE_AutoNotGeMing() {
    if (!ownTurn(GetGameWinApp(), getGameInfo())) return;
    _tagBAO_MING_AN record{};
    record.outcome = 2;
    record.yesChairs[0] = 100;
    record.yesChairs[1] = 2;
    answer(this, record, &CGameScene::OPE_ShowGeMingButton, false);
}

// --- announcements and voices -------------------------------------------------------------------------

void CGameScene::OPE_ShowBaoZiAnimation(int chair, int value) {
    if (chair < 0 || chair > 5) return;
    OPE_ShowChuChangAnimation(chair);
    const char* frame = chairSex(chair) == 1 ? "game_ren_bao_xiao_1.png" : "game_ren_bao_xiao_0.png";
    engine::Sprite* guard = handactions::replaceSprite(this, kBaoZiTag, frame, 7, VisibleRect::center());
    if (!guard) return;
    guard->setScale(0.7f);
    // The sprite starts fully transparent, so nothing shows until the announcement action runs.
    // The closure keeps a bare pointer to the scene, so the action must not outlive it.
    guard->setOpacity(0);
    guard->runAction(handactions::announcement(engine::CallFunc::create([this, value] {
        if (value == 1) OPE_ShowTipsAni(kBaoLuTipTag, "game_baozi_baolu.png");
    })));
}

void CGameScene::OPE_ShowGeMingAnimation(int chair) {
    if (chair < 0 || chair > 5) return;
    OPE_ShowChuChangAnimation(chair);
    const char* frame = chairSex(chair) == 1 ? "game_ren_fan_xiao_1.png" : "game_ren_fan_xiao_0.png";
    engine::Sprite* rebel =
        handactions::replaceSprite(this, kGeMingAnnouncementTag, frame, 7, VisibleRect::center());
    if (!rebel) return;
    rebel->setScale(0.7f);
    rebel->setOpacity(0);
    rebel->runAction(handactions::announcement(engine::CallFunc::create([this] {
        OPE_ShowTipsAni(kGeMingSuccessTipTag, "geming_success_tip.png");
    })));
}

void CGameScene::ShowBaoziYinshengTip() { OPE_ShowTipsAni(kYinShengTipTag, "game_baozi_yinsheng.png"); }

void CGameScene::showGeMingTip(int chair) {
    const int index = RUL_GetDrawIndexByChairNO(chair);
    // Anything outside the five seats gets no tip, which also covers a chair that has no draw
    // index.
    if (index < 0 || index > 4) return;
    engine::Sprite* tip = handactions::replaceSprite(this, kGeMingTipTag, "pic_GeMing_tip.png", 5,
                                                     seatAnchor(index, 200));
    if (!tip) return;
    // The steps add up to 0.1 + 0.1 + 0.6 + 0.1 + 0.8 = 1.7 seconds. The sequence ends with the
    // sprite faded out and has no step that removes it, so the node can still be there under its
    // tag afterwards.
    tip->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.1f, 1.3f), engine::ScaleTo::create(0.1f, 1.0f),
         engine::DelayTime::create(0.6f), engine::ScaleTo::create(0.1f, 1.3f),
         engine::FadeOut::create(0.8f)}));
}

void CGameScene::PlayMingBaoSound(int chair) {
    // Numbered recordings are used only for sex 1 in Mandarin. Each other combination plays the
    // plain name, so a new language needs just that one file.
    const bool variants = chairSex(chair) == 1 &&
                          GameAudio::shareGameAudio()->getLanguage() == GameAudio::kMandarin;
    const std::string name = variants ? "game_mingbao_" + std::to_string(handactions::randomOf(2)) : "game_mingbao";
    playVoice(name.c_str(), chair);
}

void CGameScene::PlayZaoFanSound(int chair, int n) {
    // The first call has a single recording. For n = 2 the name is game_zaofan2_ followed by a
    // random number, so each further n needs its numbered files.
    const std::string name = n == 1 ? "game_zaofan1"
                                    : "game_zaofan" + std::to_string(n) + "_" + std::to_string(handactions::randomOf(2));
    playVoice(name.c_str(), chair);
}

// --- the notices ----------------------------------------------------------------------------------------

// The stage turns into play: the king leads, the base shows with the declaration.
void CGameScene::openPlayStage() {
    CGameInfoEx* info = getGameInfo();
    _tagGAME_START_INFO* start = GetGameStartInfoEx();
    if (!info || !start) return;
    // Clears the declare bit and sets the throw bit in one write, and the other status bits stay
    // as they were. From here on the bao and ge ming buttons can no longer be shown.
    info->SetStatus((info->GetStatus() & ~SK_STATUS_DECLARE) | SK_STATUS_THROW);
    info->SetCurrentChairNO(start->king);
    UpdateGameBaseInfo(start->baoKind == 1 || start->baoKind == 3, baseAmount());
    if (Clock* clock = getClock()) clock->setVisible(false);
}

// Settles the declaration in one go: clear away what earlier stages left on the table, store the
// kind and the identities, open play, then announce. The storing has to come before openPlayStage,
// which reads the kind.
void CGameScene::NTF_MingAn(const _tagBAO_MING_AN* record) {
    if (!record) return;
    _tagGAME_START_INFO* start = GetGameStartInfoEx();
    if (!start) return;
    touchLocked_ = false;
    OPE_ShowWaitAni(kWaitDengJiTag, "wait_dengji.png", 0, false);
    OPE_ShowWaitAni(kWaitBaoZiTag, "wait_show_baozi.png", 0, false);
    ungreyHand();
    for (int seat = 0; seat < GameManager::kSeats; ++seat) {
        getGameManager()->OPE_ShowBuy3BatchByChairNo(seat, false);
        getGameManager()->OPE_ShowMengGongBatchByChairNo(seat, false);
        getGameManager()->OPE_ShowKeGongBatchByChairNo(seat, false);
    }
    OPE_ShowMingAnBaoButton(false);
    const int king = start->king;
    const int guard = start->guard;
    // The server's decision is in outcome, whereas the player's own answer travels in declaration.
    // The two fields share the SK_MINGAN_ values but must not be mixed up.
    const bool open = record->outcome == SK_MINGAN_OPEN;
    if (open) {
        PlayMingBaoSound(record->chair);
        SetCallFlagInGameStartInfoExMing(king, guard);
        SetIdentifyInStartInfoEx(king, guard);
        handactions::sound("Snd_Surprise");
        for (int chair = 0; chair < GameManager::kSeats; ++chair) {
            CMyPlayerPlane* plate = seatPanel(kFirstSeatTag + RUL_GetDrawIndexByChairNO(chair));
            if (!plate) continue;
            plate->guard = chair == record->chair;
            plate->rebel = chair != king && chair != guard;
            plate->geMingBadge = false;
            // Only sets the mark and does not clear it for the other chairs, unlike
            // FreshPlayerIdentfy, which writes it for all five.
            if (chair == king && record->chair == king) plate->alone = true;
        }
        AutoUpdataIdentify(0);
    } else {
        SetCallFlagInGameStartInfoExAn(king, guard);
        // The real guard is known from the start record but is kept out of the identities by
        // passing -1. The kind set just before still depends on whether king and guard are the
        // same chair.
        SetIdentifyInStartInfoEx(king, -1);
    }
    openPlayStage();
    if (open) {
        OPE_ShowBaoZiAnimation(record->chair, 1);
        scheduleOnce(&CGameScene::GameStartThrow, 1.0f);
    } else {
        ShowBaoziYinshengTip();
        scheduleOnce(&CGameScene::GameStartThrow, 0.5f);
    }
    handactions::sound("Snd_ArrageTable");
}

void CGameScene::NTF_MingAn_Bie6(const _tagBAO_MING_AN* record) {
    if (!record) return;
    _tagGAME_START_INFO* start = GetGameStartInfoEx();
    if (!start) return;
    touchLocked_ = false;
    OPE_ShowWaitAni(kWaitDengJiTag, "wait_dengji.png", 0, false);
    ungreyHand();
    const int king = start->king;
    const int guard = start->guard;
    const int own = GetGameWinApp()->GetChairNO();
    const int chair = record->chair;
    switch (record->outcome) {
        case SK_MINGAN_WAITING:
            // A ge ming declared while others have yet to answer is shown at once, with its tip,
            // mark and voice. Other answers in this state cause no announcement.
            if (record->isGeMing && record->geMing == 1) {
                start->identities[chair] = kIdentityRebel;
                showGeMingTip(chair);
                markRebel(chair, 1);
                PlayZaoFanSound(chair, 1);
            }
            // Only the player's own answer swaps the buttons for the wait picture. Another chair's
            // answer must leave them up, since the own one may still be due.
            if (chair == own) {
                OPE_ShowMingAnBaoButton(false);
                OPE_ShowGeMingButton(false);
                OPE_ShowWaitGeMingAndMingAn(true);
            }
            // Leaves the method and not just the switch, so the stage stays in declaration and no
            // throw is scheduled while chairs are still to answer.
            return;
        case SK_MINGAN_OPEN_BY_GEMING: {
            PlayZaoFanSound(chair, 2);
            SetCallFlagInGameStartInfoExMing(king, guard);
            SetIdentifyInStartInfoEx(king, guard);
            showGeMingTip(chair);
            // Falls back to the chair of this record when no plate has kind 1. If chair 1 declared
            // earlier and chair 3 now completes the ge ming, the announcement is for chair 1 and
            // chair 3 gets the badge of kind 2.
            int first = chair;
            for (int c = 0; c < GameManager::kSeats; ++c) {
                CMyPlayerPlane* other = seatPanel(kFirstSeatTag + RUL_GetDrawIndexByChairNO(c));
                if (other && other->geMingKind == 1) {
                    first = c;
                    break;
                }
            }
            OPE_ShowGeMingAnimation(first);
            markRebel(chair, 2);
            handactions::sound("Snd_Surprise");
            // Runs after markRebel so that the new badge is already on and its kind is kept. The
            // redraw follows after 1.0 second, ahead of the throw at 1.2 seconds.
            FreshPlayerIdentfy(king, guard);
            scheduleOnce(&CGameScene::AutoUpdataIdentify, 1.0f);
            break;
        }
        case SK_MINGAN_OPEN:
            PlayMingBaoSound(chair);
            SetCallFlagInGameStartInfoExMing(king, guard);
            SetIdentifyInStartInfoEx(king, guard);
            handactions::sound("Snd_Surprise");
            FreshPlayerIdentfy(king, guard);
            scheduleOnce(&CGameScene::AutoUpdataIdentify, 1.0f);
            break;
        default:
            // Outcomes below 1 are ignored and change nothing more. Any other value without a case
            // of its own counts as a bao that stays hidden.
            if (record->outcome < 1) return;
            SetCallFlagInGameStartInfoExAn(king, guard);
            SetIdentifyInStartInfoEx(king, -1);
            break;
    }
    OPE_ShowMingAnBaoButton(false);
    OPE_ShowGeMingButton(false);
    OPE_ShowWaitGeMingAndMingAn(false);
    openPlayStage();
    stopServerTick();
    if (Clock* clock = getClock()) {
        clock->setVisible(false);
        // Gives three seconds on top of what the clock shows, so 12 becomes 15, and runs on
        // unseen. The cast is needed because the member pointer belongs to SkGame, and the virtual
        // call still reaches this class.
        clock->start(clock->getDigit() + 3, static_cast<SkGame*>(this), &SkGame::OPE_GameClockZero);
    }
    if (record->outcome == SK_MINGAN_OPEN) {
        // Announces the guard from the start record, while NTF_MingAn uses the chair of the notice
        // for the same picture.
        OPE_ShowBaoZiAnimation(guard, 1);
        scheduleOnce(&CGameScene::GameStartThrow, 1.2f);
    } else if (record->outcome == SK_MINGAN_OPEN_BY_GEMING) {
        scheduleOnce(&CGameScene::GameStartThrow, 1.2f);
    } else {
        ShowBaoziYinshengTip();
        scheduleOnce(&CGameScene::GameStartThrow, 1.0f);
    }
    handactions::sound("Snd_ArrageTable");
}
