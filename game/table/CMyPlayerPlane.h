#pragma once

#include <string>

#include "game/framework/CPlayerPlane.h"

struct _tagGetPopularityInfoQuibOK;

// The panel of one seat at this game's table, online and offline: a frame with the head
// picture, which during a hand becomes the role picture the flags say (king, guard, rebel or
// plain player; shut out or not; by sex), the role marks, the name under its background with
// an ellipsis for a long one, the popularity stars, and looping tears for a shut-out player.
// Panels on the right-hand side (draw indexes 3 and 4) mirror their pictures.
//
// Main thread only.
class CMyPlayerPlane : public CPlayerPlane {
public:
    enum Tag {
        kFrameTag = 1,
        kNameTag = 2,
        kHeadTag = 6,
        kBadgeTag = 7,
        kGuardTag = 8,
        kTearsTag = 9,
        kNameBackTag = 10,
        kStarBackTag = 11,
        kFirstStarTag = 12,
    };
    static constexpr float kNameFont = 20;
    static constexpr float kEllipsisFont = 24;
    static constexpr const char* kSampleName = "八个字的玩家名字";

    static CMyPlayerPlane* create(const std::string& name, int value, int sex, int drawIndex);
    bool init() override;

    bool IsMyShowInLeft() const { return drawIndex_ < 3; }
    int getDrawIndex() const { return drawIndex_; }

    void updateplayer_(const std::string& name, int sex, int value) override;
    virtual void updateplayer_(const std::string& name, int sex, int value, bool showRole);
    void clearplayer_() override;
    void UpdatePlayer(int sex);
    void CreateAniKu(int sex);
    void RemoveAllTears();
    void ResetPlayerStatus() { king = guard = rebel = false; }
    void showIdentity(const std::string& frame);
    void hideIdentity();
    void UpdatePopularityInfo(const _tagGetPopularityInfoQuibOK* record);
    bool containsTouchLocation(const engine::Touch& touch) const override;

    // The role flags the table scene sets from the hand's events.
    bool banker = false;
    bool shown = false;
    bool king = false;
    bool guard = false;
    bool rebel = false;
    bool geMingBadge = false;
    int geMingKind = 0;
    bool shutOut = false;
    bool alone = false;

private:
    explicit CMyPlayerPlane(int drawIndex) : drawIndex_(drawIndex) {}
    engine::Sprite* child(int tag) const;
    void placeName(const std::string& name);
    // The picture the flags choose; sets the badge and the guard mark on the way.
    std::string rolePicture(int sex);
    void placeHead(int sex);

    int drawIndex_ = -1;
    int sex_ = 0;
    int reserved_ = 0;
    engine::Label* ellipsis_ = nullptr;
};
