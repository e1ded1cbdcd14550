#pragma once

#include <ctime>
#include <string>

#include "Classes/hall/core/BaseScene.h"
#include "platform/engine/EditBox.h"

class RadioMenu;
struct _tagGetPopularityInfoQuibOK;
namespace engine {
class HttpResponse;
class Label;
class MenuItem;
class Scene;
}  // namespace engine

// The logged-in player's information, in place of the lobby: avatar and sex (changeable), the
// name (changeable once when the hall generated it), the user id, the deposit or score with
// its level, the safe-box deposit, the win rate and counts, the membership, and the
// popularity with its stars and the flower and egg counts (each with a tip). Back replaces it
// with the lobby.
//
// Children by tag: 4 safe-box deposit, 5 avatar, 6 name box, 7 the man item, 9 VIP text, 10 to
// 14 the star places, 17 popularity text, 18 flower button, 19 its count ground (count 20),
// 21 egg button, 22 its count ground (count 23), 24 the tip (title 25, text 26).
//
// Main thread only.
class PlayerInfoScene : public BaseScene, public engine::EditBoxDelegate {
public:
    enum Tag {
        kSafeDepositTag = 4,
        kAvatarTag = 5,
        kNameBoxTag = 6,
        kManTag = 7,
        kVipTextTag = 9,
        kFirstStarTag = 10,
        kLastStarTag = 14,
        kPopularityTag = 17,
        kFlowerTag = 18,
        kFlowerCountGroundTag = 19,
        kFlowerCountTag = 20,
        kEggTag = 21,
        kEggCountGroundTag = 22,
        kEggCountTag = 23,
        kTipTag = 24,
        kTipTitleTag = 25,
        kTipTextTag = 26,
    };
    static constexpr int kFlower = 1;
    static constexpr int kEgg = 2;
    static constexpr int kTouchPriority = 10;

    // The lobby's way in: a new scene holding a new information screen (replacing the lobby).
    static engine::Scene* scene();
    static PlayerInfoScene* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // --- the rules it shows by -----------------------------------------------------------------
    // "%.2f%%" of the wins over the bouts; 0 without bouts.
    static std::string winRate(int wins, int bouts);
    // Whether a membership (flags, start and end as YYYYMMDD) holds on the day.
    static bool isMemberOn(int flags, int start, int end, const std::tm& day);
    // Whether a name (UTF-8) is one the hall generated: it holds "@", "~" or the guest mark
    // (the text of "HLS_QR_MASK"; an empty one marks no name).
    static bool isGeneratedName(const std::string& name, const std::string& guestMark);

    // --- what the player does -------------------------------------------------------------------
    bool touchBegan(const engine::Touch&) override { return true; }
    void touchEnded(const engine::Touch& touch) override;
    void changeSex(engine::Ref* sender);
    void editCallback(engine::Ref* sender);
    void editDoneCallback(engine::Ref* sender);
    void onClickedFlower(engine::Ref* sender);
    void onClickedEgg(engine::Ref* sender);
    void back(engine::Ref* sender);
    void editBoxReturn(engine::EditBox* box) override;
    void showFlowerEggTip(int kind);
    void hideFlowerEggTip();
    void UpdatePopularityInfo(const _tagGetPopularityInfoQuibOK* record);
    // The recommender row (the first ten builds, until a bind succeeds).
    void recommenderSubmitOnClick(engine::Ref* sender);
    void submitRecommender(int newSuperior);
    void onSubmitRecommenderCompleted(const engine::HttpResponse& response);

    // --- the hall's answers ----------------------------------------------------------------------
    void onQuerySafeDepositSucceed(int amount, int second) override;
    void onQueryBackDepositSucceed(int amount) override;
    void onQueryMemberSucceed(int flags, int start, int end) override;
    void onModifyUserNameSucceed() override;
    void onModifyUserNameObjectExist() override { onUserNameExit(); }
    void onRegNickInfoSucceed() override;
    void onKickedOffPositiveClick() override;
    void onKeyBackClicked() override;

    engine::Label* nameLabel() const { return nameLabel_; }
    engine::EditBox* nameBox() const { return nameBox_; }
    engine::MenuItem* modifyButton() const { return modify_; }
    engine::MenuItem* doneButton() const { return done_; }
    engine::MenuItem* manItem() const { return man_; }
    engine::MenuItem* womanItem() const { return woman_; }
    engine::EditBox* recommenderBox() const { return recommenderBox_; }
    engine::MenuItem* recommenderButton() const { return recommenderSubmit_; }
    bool isRenameAllowed() const { return renameAllowed_; }

protected:
    PlayerInfoScene() = default;

private:
    void buildLeftPanel(float width);
    void buildRightPanel(float width);
    float addRow(float y, const char* labelKey, const std::string& value);
    void buildNameRow(float y);
    void buildWinRateRow(float y);
    void buildVipRow(float y);
    void buildPopularity(float x);
    // Counts this build; whether the recommender row shows.
    bool countRecommenderBuild();
    void buildRecommenderRow(engine::Vec2 panelCentre);
    void addPropButton(int tag, int groundTag, int countTag, const char* prop, float left, float y);
    void showAvatar(int sex);
    void setEditing(bool editing);
    void valueCheckAndRequest();
    void onUserNameExit();
    void okDialog(const char* text);

    engine::Node* right_ = nullptr;  // the right panel's rows sit on the layer at its x
    engine::Label* nameLabel_ = nullptr;
    engine::EditBox* nameBox_ = nullptr;
    engine::MenuItem* modify_ = nullptr;
    engine::MenuItem* done_ = nullptr;
    engine::MenuItem* man_ = nullptr;
    engine::MenuItem* woman_ = nullptr;
    RadioMenu* sex_ = nullptr;
    engine::EditBox* recommenderBox_ = nullptr;
    engine::MenuItem* recommenderSubmit_ = nullptr;
    bool renameAllowed_ = false;
    std::string oldName_;  // UTF-8, while renaming is allowed
    float rowStep_ = 65;
    float labelX_ = 0;
    float valueX_ = 0;
};
