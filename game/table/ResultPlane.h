#pragma once

#include <string>
#include <vector>

#include "common/ui/DialogBase.h"
#include "platform/share/ShareSDK.h"

class CGameRuleManager;
class OnDialogDismissListener;
struct _tagGAME_WIN_RESULT;

namespace engine {
class Sprite;
}

// The modal dialog with a hand's result, used by both table scenes. Page 0 is the player's own
// side, page 1 the other side; each shows the side's outcome panel (win, loss or draw with a
// portrait and an animated title) and one row per player of the side. A toggle switches the
// pages; any tap, or OK, closes the dialog and tells the listener how the table goes on:
// 2 (a tap) or 0 (OK) while the stay flag is set, 1 otherwise.
//
// The alone layout (bao kind 3 or 4: the king plays without a guard) puts the king on one side
// and the four others on the other; the pair layout the king and the guard against three.
//
// The record and the listener are not owned: the table state keeps the record while the
// dialog lives, and the listener (the scene) is the dialog's parent. Chairs of the record are
// bounded before they index anything.
//
// Main thread only.
class ResultPlane : public DialogBase {
public:
    enum Tag {
        kOwnPageTag = 0,
        kOtherPageTag = 1,
        kTitleTag = 2,      // in a page
        kPortraitTag = 3,   // in a page
        kOtherOkMenuTag = 4,
        kOwnOkTag = 5,
        kTitleAniTag = 7,    // in the title
        kPictureAniTag = 8,  // in the page
        kBackAniTag = 9,     // in the page, behind the title
        kToggleMenuTag = 10,
        kToggleTag = 11,
    };
    static constexpr int kToggleZ = 44;
    static constexpr unsigned char kShade = 204;
    // Dismiss codes.
    static constexpr int kStayOk = 0;
    static constexpr int kGoOn = 1;
    static constexpr int kStayTap = 2;

    // Null when the initialisation fails.
    static ResultPlane* create(const _tagGAME_WIN_RESULT* record, CGameRuleManager* rules,
                               OnDialogDismissListener* listener, bool stay, bool secondLayout);
    ~ResultPlane() override;

    bool touchBegan(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void onExit() override;

    void menuSureCallback(engine::Ref* sender);
    void menuSureCallback(engine::Ref* sender, unsigned event);
    void menuShowOtherInfoCallback(engine::Ref* sender);

    virtual void CreateShowInfoBtn();
    virtual void ShowMyInfo();
    virtual void CreateMyInfo();
    virtual void ShowOtherPlayerInfo();
    virtual void CreateOtherPlayerInfo();
    virtual void CreateAniLose(int tag);
    virtual void CreateAniWin(int tag);
    virtual void CreateAniPing(int tag);
    virtual void createBBSBroadCast() {}

    // The own outcome: 0 win, 1 loss, 2 draw.
    int GetMyWinOrLose() const;
    bool isStay() const { return stay_; }
    // The creator's second flag; no layout of this system reads it.
    bool isSecondLayout() const { return secondLayout_; }
    bool isAloneLayout() const;
    // The chairs of a page's rows with their index (1 at the bottom), in the order they are
    // added.
    struct Row {
        int chair;
        int index;
    };
    std::vector<Row> rowsOf(bool ownPage) const;
    // A row's y in its page, for a row h high, the index-th of total.
    static float rowY(int total, int index, float h);
    static int rowGap(int total);

    // The share path of the dialog, which no control triggers: the table's screenshot shared
    // to the WeChat timeline 0.1 s after gotoScreenShot; menuShareCallback logs the outcome.
    void gotoScreenShot();
    void startScreenShot(float dt);
    void SaveScreenShot();
    void ShareToWX();
    static void resultShareResultHandler(int state, int platform, const share::Content& user,
                                         const share::Content& error);
    void menuShareCallback(engine::Ref* sender);
    const std::string& screenShotPath() const { return screenShotPath_; }

protected:
    ResultPlane(OnDialogDismissListener* listener, CGameRuleManager* rules, bool stay,
                bool secondLayout);
    bool initWithResult(const _tagGAME_WIN_RESULT* record);

private:
    int ownChair() const;
    int kingChair() const;
    int guardChair() const;
    int sexOf(int chair) const;
    void CreateMyBGAndRenWu(int& outcome);
    void CreateOtherBGAndRenWu(int& outcome);
    void CreateBGAndRenWu(int outcome, bool kingSide, int tag, int sex);
    void createPlayerInfo(engine::Node* page, int chair, int outcome, int total, int index);
    void addRows(engine::Node* page, bool ownPage, int outcome);
    void finish(int code);
    engine::Sprite* playOnce(engine::Node* parent, const char* firstFrame, const char* animation,
                             int tag, engine::Vec2 at, bool hideAfter, int z = 1);

    OnDialogDismissListener* listener_;  // not owned
    CGameRuleManager* rules_;            // not owned
    const _tagGAME_WIN_RESULT* record_ = nullptr;  // not owned
    bool stay_;
    bool secondLayout_;
    std::string screenShotPath_;
};
