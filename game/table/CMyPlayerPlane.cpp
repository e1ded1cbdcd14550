/*
 * Builds one seat's panel once in init() and then only changes pictures, marks and text on the
 * children, which every later method finds again by tag. The role flags are read, not passed in,
 * so they must be set before updateplayer_ or UpdatePlayer is called. Both choose the head
 * picture, then place it with placeHead, then let CreateAniKu put the tears where the head now
 * stands. The popularity stars are a separate row, made at the first record with a star count to
 * show and rebuilt by each later one.
 */
#include "game/table/CMyPlayerPlane.h"

#include "common/session/PopularityInfo.h"
#include "common/ui/GamePropHelpClass.h"
#include "game/framework/MyGameWinApp.h"
#include "platform/base/Log.h"
#include "platform/engine/Animation.h"
#include "platform/engine/AnimationCache.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextMetrics.h"
#include "platform/engine/CompositeActions.h"

#include <algorithm>
#include <vector>

using engine::Size;
using engine::Vec2;

namespace {

constexpr engine::Color3B kNameColour{79, 228, 209};

const char* headPicture(int sex) { return sex ? "game_woman.png" : "game_man.png"; }

bool gameRunning() { return CMyGameWinApp::sharedGpGameWinApp()->IsGameRunning(); }

// The looping tears of "game_Tears.plist": frames name_1 .. name_4, kept in the cache by name.
engine::Animation* tearsAnimation(const std::string& name) {
    engine::AnimationCache& cache = engine::AnimationCache::shared();
    // One animation per name serves all panels. After adding a new one the cache is asked again,
    // so both paths return the cache's own entry. Four frames of 0.15 s make a loop of 0.6 s.
    if (engine::Animation* known = cache.animationByName(name)) return known;
    std::vector<std::string> frames;
    for (int i = 1; i <= 4; ++i) frames.push_back(name + "_" + std::to_string(i) + ".png");
    cache.addAnimation(engine::Animation::create(frames, 0.15f), name);
    return cache.animationByName(name);
}

// The longest prefix of the name that fits the label's box, so that the label keeps one line
// and the ellipsis stands for the rest.
std::string fitted(const std::string& name, float width) {
    // Cuts one character at a time from the end and measures again. With equally wide characters
    // and a box for eight, a name of ten is tried at 10, 9 and 8. The count test ends the loop
    // even when no single character fits.
    size_t count = engine::TextMetrics::length(name);
    std::string cut = name;
    while (count > 0 && engine::TextMetrics::lineWidth(cut, CMyPlayerPlane::kNameFont) > width) {
        cut = engine::TextMetrics::prefix(name, --count);
    }
    return cut;
}

}  // namespace

CMyPlayerPlane* CMyPlayerPlane::create(const std::string& name, int value, int sex,
                                       int drawIndex) {
    auto* plane = new CMyPlayerPlane(drawIndex);
    plane->initPlayer(name, value, sex);
    // Must come before init(), which picks the first head picture by sex_.
    plane->sex_ = sex;
    return engine::finishCreate(plane, plane->init());
}

// Null both for a missing child and for one that is no sprite, so callers test the result before
// using it. The name label needs its own cast.
engine::Sprite* CMyPlayerPlane::child(int tag) const {
    return dynamic_cast<engine::Sprite*>(getChildByTag(tag));
}

bool CMyPlayerPlane::init() {
    if (!Layer::init()) return false;
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    // The sheets must be loaded first, because the sprites below are made from frame names.
    for (const char* sheet : {"game_widgets.plist", "game_btn.plist", "floweregg.plist"}) {
        frames.addSpriteFramesWithFile(sheet);
    }
    engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("game_player_frame_01.png");
    // Only the frame is essential, as the layout is measured from it. Other pictures may be
    // missing, and the methods that use them skip what they don't find.
    if (!frame) return false;
    frame->setAnchorPoint(Vec2(0, 0));
    frame->setPosition(0, 0);
    addChild(frame, 0, kFrameTag);
    const Size frameSize = frame->getContentSize();

    if (engine::Sprite* head = engine::Sprite::createWithSpriteFrameName(headPicture(sex_))) {
        head->setPosition(frameSize.width / 2, frameSize.height / 2);
        addChild(head, 10, kHeadTag);
    }
    const bool left = IsMyShowInLeft();
    const Vec2 markAnchor = left ? Vec2(0, 0) : Vec2(1, 0);
    const Vec2 markAt = left ? Vec2(0, 0) : Vec2(frameSize.width, 0);
    // The first picture is only a placeholder for the hidden badge: rolePicture sets the right one
    // before showing it.
    const char* badgeFrame = geMingKind == 2 ? "pic_GeMing_2.png" : "pic_GeMing_1.png";
    int tag = kBadgeTag;
    for (const char* name : {badgeFrame, "pic_bao.png"}) {
        if (engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName(name)) {
            mark->setAnchorPoint(markAnchor);
            mark->setPosition(markAt);
            mark->setVisible(false);
            addChild(mark, 10, tag);
        }
        // The tag moves on even when the badge could not be made, so the second picture gets the
        // guard's tag either way.
        tag = kGuardTag;
    }
    if (engine::Sprite* back = engine::Sprite::createWithSpriteFrameName("game_playername_bg.png")) {
        back->setAnchorPoint(Vec2(0.5f, 1));
        back->setPosition(frameSize.width / 2, 8);
        back->setVisible(drawIndex_ != 0);
        addChild(back, 0, kNameBackTag);
    }
    // The label's box is the size of the sample name, so eight such characters set the width at
    // which placeName starts to cut.
    const Size box = engine::TextMetrics::measure(kSampleName, kNameFont);
    engine::Label* name = engine::Label::create(kSampleName, "Arial", kNameFont, box,
                                                engine::TextHAlignment::Center);
    name->setColor(kNameColour);
    name->setAnchorPoint(Vec2(0, 0.5f));
    // Puts the label's upper edge at 8, level with the top of the name background.
    name->setPosition(0, 8 - box.height / 2);
    name->setVisible(drawIndex_ != 0);
    addChild(name, 0, kNameTag);
    ellipsis_ = engine::Label::create("...", "Arial", kEllipsisFont);
    ellipsis_->setColor(kNameColour);
    ellipsis_->setAnchorPoint(Vec2(0, 0.5f));
    ellipsis_->setPosition(box.width, name->getPositionY());
    ellipsis_->setVisible(false);
    addChild(ellipsis_);
    // placeName centres the name on this width, and containsTouchLocation tests touches against
    // the whole size.
    setContentSize(Size(frameSize.width, frameSize.height + box.height - 4));
    // The panel stays hidden until updateplayer_ seats a player.
    setVisible(false);
    return true;
}

// Centres the name under the panel, together with its ellipsis when it is too long. With a panel
// of 100, a label of 160 and an ellipsis of 20, the label starts at 50 - 80 - 10 = -40 and the
// ellipsis at 120, so the pair spans -40 to 140 around the middle at 50. Draw index 0 shows
// neither.
void CMyPlayerPlane::placeName(const std::string& name) {
    auto* label = static_cast<engine::Label*>(getChildByTag(kNameTag));
    if (!label) return;
    const float panelWidth = getContentSize().width;
    const float box = label->getDimensions().width;
    const bool tooLong = engine::TextMetrics::lineWidth(name, kNameFont) > box;
    const float ellipsisWidth = ellipsis_->getContentSize().width;
    ellipsis_->setVisible(tooLong && drawIndex_ != 0);
    float x = panelWidth / 2 - label->getContentSize().width / 2;
    if (tooLong) x -= ellipsisWidth / 2;
    label->setPositionX(x);
    ellipsis_->setPositionX(x + label->getContentSize().width);
    label->setString(tooLong ? fitted(name, box) : name);
}

void CMyPlayerPlane::updateplayer_(const std::string& name, int sex, int value) {
    updateplayer_(name, sex, value, true);
}

// Seats a player: name, head and visibility. The value is not used. The role picture appears only
// while a game runs and the caller allows it, otherwise the plain head does. Without a frame or
// head only the name and the frame change, and the panel's visibility stays as it was.
void CMyPlayerPlane::updateplayer_(const std::string& name, int sex, int, bool showRole) {
    placeName(name);
    engine::Sprite* frame = child(kFrameTag);
    engine::Sprite* head = child(kHeadTag);
    if (frame) {
        frame->setVisible(true);
        // Undoes the narrowing that showIdentity leaves on the frame.
        frame->setScaleX(1);
    }
    if (!frame || !head) return;
    sex_ = sex;
    if (gameRunning() && showRole) {
        head->setDisplayFrameName(rolePicture(sex));
    } else {
        head->setDisplayFrameName(headPicture(sex));
        if (engine::Sprite* mark = child(kGuardTag)) mark->setVisible(false);
    }
    placeHead(sex);
    shown = true;
    setVisible(true);
    CreateAniKu(sex);
}

// The first flag set wins in the order king, guard, rebel, and with none set the player is plain.
// A shut-out rebel of sex 1 gives "game_player_fz_bMened_1_0.png", a king of sex 0 who is not shut
// out "game_player_hd_0_0.png".
std::string CMyPlayerPlane::rolePicture(int sex) {
    engine::Sprite* badge = child(kBadgeTag);
    engine::Sprite* mark = child(kGuardTag);
    // Both marks go first, so that a mark from an earlier role cannot stay beside the new picture.
    // At most one is shown again below.
    if (badge) badge->setVisible(false);
    if (mark) mark->setVisible(false);
    const char* role = king ? "hd" : guard ? "bz" : rebel ? "fz" : "pm";
    // A king gets the badge only when alone, a guard gets the guard mark, and a rebel gets the
    // badge only with geMingBadge set and a kind of 1 or 2.
    if (king && alone && badge) {
        badge->setDisplayFrameName("pic_duda.png");
        badge->setVisible(true);
    } else if (!king && guard && mark) {
        mark->setVisible(true);
    } else if (!king && !guard && rebel && geMingBadge && badge &&
               (geMingKind == 1 || geMingKind == 2)) {
        badge->setDisplayFrameName(geMingKind == 1 ? "pic_GeMing_1.png" : "pic_GeMing_2.png");
        badge->setVisible(true);
    }
    return std::string("game_player_") + role + (shutOut ? "_bMened_" : "_") +
           std::to_string(sex) + "_0.png";
}

void CMyPlayerPlane::placeHead(int sex) {
    engine::Sprite* frame = child(kFrameTag);
    engine::Sprite* head = child(kHeadTag);
    if (!frame || !head) return;
    const bool left = IsMyShowInLeft();
    head->setFlipX(!left);
    head->setVisible(true);
    head->setScaleX(1);
    const Size size = frame->getContentSize();
    const Vec2 origin = frame->getPosition();
    // The king of nonzero sex has offsets of its own. Outside a running game the flag is ignored
    // here, so a king flag that is still set does not shift the plain head.
    const bool womanKing = gameRunning() && king && sex != 0;
    float dx = 0, dy = 0;
    if (womanKing) {
        dx = left ? -1 : 4;
        dy = -3;
    } else if (!left) {
        dx = 3;
    }
    head->setPosition(origin.x + size.width / 2 + dx, origin.y + size.height / 2 + dy);
}

// Refreshes the pictures of a player already seated, for instance after a flag changed. Unlike
// updateplayer_ it leaves the name, the shown flag and the panel's visibility alone.
void CMyPlayerPlane::UpdatePlayer(int sex) {
    if (engine::Sprite* frame = child(kFrameTag)) {
        frame->setVisible(true);
        frame->setScaleX(1);
    }
    engine::Sprite* head = child(kHeadTag);
    if (!head) return;
    sex_ = sex;
    if (gameRunning()) {
        head->setDisplayFrameName(rolePicture(sex));
    } else {
        if (engine::Sprite* badge = child(kBadgeTag)) badge->setVisible(false);
        if (engine::Sprite* mark = child(kGuardTag)) mark->setVisible(false);
        head->setDisplayFrameName(headPicture(sex));
    }
    placeHead(sex);
    CreateAniKu(sex);
}

// Removes the old tears before testing shutOut, so repeated calls never stack them and a call with
// the flag cleared takes them away. The role order matches rolePicture's. For a king of sex 1 the
// sprite starts on "HD_Tears_0_1_1.png" and loops the animation "HD_Tears_0_1".
void CMyPlayerPlane::CreateAniKu(int sex) {
    RemoveAllTears();
    if (!shutOut) return;
    engine::Sprite* head = child(kHeadTag);
    if (!head) return;
    const char* prefix = king ? "HD_Tears_" : guard ? "BZ_Tears_" : rebel ? "FZ_Tears_" : "PM_Tears_";
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("game_tearspic.plist");
    const std::string sexText = std::to_string(sex);
    engine::Sprite* tears =
        engine::Sprite::createWithSpriteFrameName(std::string(prefix) + "0_" + sexText + "_1.png");
    if (!tears) return;
    // Copies the head's position, which is why placeHead has to run first.
    tears->setPosition(head->getPosition());
    tears->setFlipX(!IsMyShowInLeft());
    addChild(tears, 16, kTearsTag);
    tears->runAction(engine::RepeatForever::create(
        engine::Animate::create(tearsAnimation(std::string(prefix) + "0_" + sexText))));
}

void CMyPlayerPlane::RemoveAllTears() {
    engine::Node* tears = getChildByTag(kTearsTag);
    if (!tears) return;
    tears->stopAllActions();
    tears->setVisible(false);
    removeChild(tears);
}

// Empties the seat for display only: the role flags, the head picture and any tears stay as they
// are, hidden with the panel.
void CMyPlayerPlane::clearplayer_() {
    if (auto* label = static_cast<engine::Label*>(getChildByTag(kNameTag))) {
        label->setString(" ");
        ellipsis_->setVisible(false);
    }
    if (engine::Sprite* frame = child(kFrameTag)) {
        frame->setVisible(false);
        frame->setScaleX(1);
    }
    shown = false;
    setVisible(false);
}

// Narrows the frame to zero width. The head is the panel's child, not the frame's, so it keeps its
// size. updateplayer_, UpdatePlayer and clearplayer_ set the width back.
void CMyPlayerPlane::showIdentity(const std::string&) {
    if (engine::Sprite* frame = child(kFrameTag)) {
        frame->runAction(engine::ScaleTo::create(kFlipSeconds, 0, 1));
    }
}

void CMyPlayerPlane::hideIdentity() {
    banker = false;
    engine::Sprite* frame = child(kFrameTag);
    if (frame && frame->getScaleX() != 0) platform::log("CMyPlayerPlane::hideIdentity: no badge shows");
}

bool CMyPlayerPlane::containsTouchLocation(const engine::Touch& touch) const {
    const Size size = getContentSize();
    const Vec2 at = convertToNodeSpace(touch.getLocation());
    return engine::Rect(0, 0, size.width, size.height).containsPoint(at);
}

void CMyPlayerPlane::UpdatePopularityInfo(const _tagGetPopularityInfoQuibOK* record) {
    if (!record || record->nUserID <= 0) return;
    int stars = 0, status = CGamePropHelpClass::kStarOne;
    CGamePropHelpClass::GetStarInfoForShow(record->nPopularity[1], stars, status);
    // Caps the row, and so the child tags counted up from kFirstStarTag.
    stars = std::min(stars, static_cast<int>(CGamePropHelpClass::kMaxStars));
    engine::Sprite* back = child(kStarBackTag);
    if (!back) {
        back = engine::Sprite::createWithSpriteFrameName("game_playername_bg.png");
        if (!back) return;
        back->setAnchorPoint(Vec2(0.5f, 1));
        engine::Sprite* nameBack = child(kNameBackTag);
        engine::Sprite* frame = child(kFrameTag);
        // The row hangs one point below the name background. Draw index 0 shows no name, so there
        // the row sits directly at the frame's lower edge.
        if (drawIndex_ != 0 && nameBack) {
            back->setPosition(nameBack->getPositionX(),
                              nameBack->getPositionY() - nameBack->getContentSize().height - 1);
        } else if (frame) {
            back->setPosition(frame->getPositionX() + frame->getContentSize().width / 2, 10);
        }
        addChild(back, 0, kStarBackTag);
    }
    // The old stars are dropped and the row is built anew. With no stars the empty background
    // stays as a hidden child for the next record.
    back->removeAllChildren();
    if (stars < 1) {
        back->setVisible(false);
        return;
    }
    back->setVisible(true);
    float width = 0;
    std::vector<engine::Sprite*> row;
    for (int j = 0; j < stars; ++j) {
        // Only the last star varies with the status: three stars are two of "star3.png" and one of
        // StarFrame(status).
        const char* frame = j == stars - 1 ? CGamePropHelpClass::StarFrame(status) : "star3.png";
        engine::Sprite* star = engine::Sprite::createWithSpriteFrameName(frame);
        if (!star) return;
        star->setAnchorPoint(Vec2(0, 0.5f));
        back->addChild(star, 0, kFirstStarTag + j);
        row.push_back(star);
        width = star->getContentSize().width;
    }
    const Size size = back->getContentSize();
    // Rounds the start down to a whole point. A background of 120 with three stars of 25 gives
    // 22.5, so they stand at 22, 47 and 72.
    const float x0 = static_cast<int>((size.width - stars * width) / 2);
    for (int j = 0; j < stars; ++j) row[j]->setPosition(x0 + j * width, size.height / 2);
}
