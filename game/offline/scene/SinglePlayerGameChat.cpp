// The offline table's voices and chat. Nothing here reaches the referee or leaves the device:
// a chat line of the player is shown at once at the player's own seat.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>

#include "common/session/HallEvents.h"
#include "common/text/Charset.h"
#include "common/text/StringUtils.h"
#include "common/ui/Toast.h"
#include "game/framework/GameAudio.h"
#include "game/framework/GbkText.h"
#include "game/framework/MyGameWinApp.h"
#include "game/offline/scene/SinglePlayerGame.h"
#include "game/table/CMyChatTip.h"
#include "game/table/ChatFaces.h"
#include "game/table/CMyPlayerPlane.h"
#include "platform/base/Clock.h"
#include "platform/engine/Animation.h"
#include "platform/engine/AnimationCache.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/VisibleRect.h"

using engine::Size;
using engine::Vec2;
using engine::VisibleRect;

namespace {

// Directions for Charset::convert: chat records carry GBK, while the string table and the labels
// use UTF-8.
constexpr int kGbkToUtf8 = Charset::kGbkToUtf8;
constexpr int kUtf8ToGbk = 0;
// Takes the place of the sex argument in playEffect for sounds that are not voices.
constexpr int kPlainSound = GameAudio::kNoVoiceFolder;
// Covers the indices IsQuickChat hands out: 0 and 1 for the king, 2 and 3 for the two other roles,
// 4 to 16 for the general lines.
constexpr int kQuickChatVoices = 17;
constexpr int kFaceFrames = 4;
// One pass of a face lasts 4 x 0.15 = 0.6 s.
constexpr float kFaceFrameSeconds = 0.15f;

// r for the voices: the generator seeded with the time in whole seconds.
long voiceDraw() {
    // Seeding on each call means that draws within the same second return the same number. lrand48
    // is non-negative, so callers can use the remainder directly as a variant number.
    srand48(static_cast<long>(platform::Clock::time()));
    return lrand48();
}

std::string gbkOf(const std::string& utf8) {
    return Charset::convert(kUtf8ToGbk, utf8.data(), static_cast<int>(utf8.size()));
}

// The face's animation, made once from its frames.
engine::Animation* faceAnimation(int face) {
    const std::string name = ChatFaces::animationName(face);
    engine::AnimationCache& cache = engine::AnimationCache::shared();
    // The cache is keyed by the face's name, so the frame list below is built on the first use
    // only.
    if (engine::Animation* known = cache.animationByName(name)) return known;
    const ChatFaces::Face& entry = ChatFaces::face(face);
    std::vector<std::string> frames;
    for (int i = 0; i < kFaceFrames; ++i) {
        // Frames are numbered consecutively from the entry's own number: a face starting at 5 uses
        // 5, 6, 7 and 8.
        frames.push_back(std::string("face_") + entry.stem + std::to_string(entry.number + i) + ".png");
    }
    engine::Animation* animation = engine::Animation::create(frames, kFaceFrameSeconds);
    cache.addAnimation(animation, name);
    return animation;
}

}  // namespace

// --- voices ---------------------------------------------------------------------------------

// A voice in the chair's sex; nothing for a chair without a player record.
void SinglePlayerGame::playVoice(const std::string& key, int chair) {
    CGameWinApp* app = GetGameWinApp();
    if (!app->GetGamePlayerByUserID(app->GetPlayerIDByChairNO(chair))) return;
    GameAudio::shareGameAudio()->playEffect(key.c_str(), sexOf(chair), false);
}

// The number of variants depends on language first and then on sex: four in Mandarin, otherwise
// five or three. A draw of 7 gives pass_3, pass_2 or pass_1 respectively.
void SinglePlayerGame::playCardPassEffect(int chair) {
    const bool mandarin = GameAudio::shareGameAudio()->getLanguage() == GameAudio::kMandarin;
    const long r = voiceDraw();
    const int n = static_cast<int>(mandarin ? r % 4 : sexOf(chair) ? r % 5 : r % 3);
    playVoice("pass_" + std::to_string(n), chair);
}

void SinglePlayerGame::PlayDengJiSound(int chair) { playVoice("gamedengji", chair); }

void SinglePlayerGame::PlayMingBaoSound(int chair) {
    const bool mandarin = GameAudio::shareGameAudio()->getLanguage() == GameAudio::kMandarin;
    const long r = voiceDraw();
    // Only this combination has two numbered variants; the others share the key without a number.
    if (sexOf(chair) && mandarin) {
        playVoice("game_mingbao_" + std::to_string(r % 2), chair);
    } else {
        playVoice("game_mingbao", chair);
    }
}

// Once a seat and hand.
void SinglePlayerGame::PlayRemainTenCardsSound(int drawIndex) {
    // The flags go by draw index while playVoice wants a chair, hence the conversion below. The
    // flag is set before playing, so a seat without a player record uses up its turn silently.
    if (drawIndex < 0 || drawIndex >= SK_CHAIRS || remainTen_[drawIndex]) return;
    remainTen_[drawIndex] = true;
    playVoice("game_remainten_" + std::to_string(voiceDraw() % 2), RUL_GetChairNOByDrawIndex(drawIndex));
}

void SinglePlayerGame::PlayZaoFanSound(int chair, int kind) {
    const long r = voiceDraw();
    char key[32];
    // Kind 1 has a single key, game_zaofan1. Other kinds add a variant: kind 2 with a draw of 5
    // gives game_zaofan2_1.
    if (kind == 1) {
        std::snprintf(key, sizeof key, "game_zaofan%d", 1);
    } else {
        std::snprintf(key, sizeof key, "game_zaofan%d_%d", kind, static_cast<int>(r % 2));
    }
    playVoice(key, chair);
}

// The guard-found music, then the background music again once it has ended.
void SinglePlayerGame::PlayFindBaoZiBG() {
    GameAudio* audio = GameAudio::shareGameAudio();
    audio->stopBackgroundMusic();
    audio->startBaoZiMusic();
    // Drops a check still pending from an earlier call, so that the wait starts over and two
    // chains of checks do not run side by side.
    unschedule("baozi-music");
    later("baozi-music", OfflineDelays::kBaoZiMusic, [this] { checkBaoZiMusic(); });
}

// Polls by scheduling itself again while music is still playing; the chain ends with the run that
// finds silence and starts the background music.
void SinglePlayerGame::checkBaoZiMusic() {
    GameAudio* audio = GameAudio::shareGameAudio();
    if (!audio->isBackgroundMusicPlaying()) return audio->startBackgroundMusic();
    later("baozi-music", OfflineDelays::kBaoZiMusicCheck, [this] { checkBaoZiMusic(); });
}

// The voice follows the sex in the sender's player record, not the wording that was matched.
void SinglePlayerGame::PlayQuickChatEffect(int userId, int index) {
    if (index < 0 || index >= kQuickChatVoices) return;
    CGameWinApp* app = GetGameWinApp();
    const int chair = app->GetChairNOByUserID(userId);
    playVoice("quick/quickchat_" + std::to_string(index), chair);
}

// --- the chat button and panel --------------------------------------------------------------

// The tutorial's chat button; the table shows it when it is set.
void SinglePlayerGame::CreateSkillMenu() {
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    addChild(menu, kMenuZ, kChatMenuTag);
    auto* item = engine::MenuItemImage::createWithFrameNames(
        "game_chat.png", "game_chatlight.png", "game_chatdark.png",
        engine::MenuItem::bind(this, &SinglePlayerGame::menuMyChatCallback));
    // The menu is already in the scene at this point, so a failed item leaves it empty and a later
    // lookup of kChatItemTag finds nothing.
    if (!item) return;
    item->setAnchorPoint(Vec2(0, 0));
    item->setVisible(false);
    item->setPosition(VisibleRect::left().x + 56, VisibleRect::bottom().y + 170);
    menu->addChild(item, 0, kChatItemTag);
}

void SinglePlayerGame::menuMyChatCallback(engine::Ref*) {
    HallEvents::log("GAME_CLICK_CHAT");
    int role = 0;
    CMyPlayerPlane* own = plate(0);
    // The role is read from the plate's marks only while status bit 0x1 is set; otherwise the
    // panel opens with role 0. King is tested before guard, and guard before rebel.
    if (own && (GetGameStartInfoEx()->status & 0x1)) {
        role = own->king ? 1 : own->guard ? 2 : own->rebel ? 3 : 0;
    }
    openChatPlane(role);
    GameAudio::shareGameAudio()->playEffect("Snd_playerinfol", kPlainSound, false);
}

void SinglePlayerGame::QuibchatToTable(const std::string& text, long style) {
    // The style is kept in the member alone; the record built by chatToTable does not carry it.
    chatStyle_ = style;
    chatToTable(text.c_str());
}

void SinglePlayerGame::QuibChatTooQuick() {
    Toast::show(StringUtils::getStringById("G_CHAT_TOO_QUICK"), 2, this);
}

// The player's line (GBK) goes straight to the table, cut at a whole character.
void SinglePlayerGame::chatToTable(const char* text) {
    if (!text) return;
    // Zero filling ends the text with a NUL when the line is shorter than its field, and
    // onChatFromTable relies on that to find its length.
    char record[kChatTextAt + kChatTextBytes] = {};
    CMyGameWinApp* app = CMyGameWinApp::sharedGpGameWinApp();
    // The order is user, room, kind; onChatFromTable reads the same three words back, so both must
    // change together.
    const int32_t words[3] = {app->GetUserID(), app->GetRoomID(), kChatBubble};
    std::memcpy(record, words, sizeof words);
    const std::string line = text;
    // GBK characters can take two bytes, and a cut between them would leave half a character for
    // the conversion to UTF-8.
    std::memcpy(record + kChatTextAt, line.data(), gbkPrefix(line, kChatLineBytes));
    onChatFromTable(record, sizeof record);
}

// A face plays at the sender's seat; a quick-chat line sounds; any other line shows in the
// sender's bubble (or a toast). The player's own lines are kept 3 s apart.
void SinglePlayerGame::onChatFromTable(const char* record, int length) {
    if (!record || length < kChatTextAt) return;
    int32_t words[3];
    // Copied out rather than cast, since a char buffer need not be aligned for 32-bit reads.
    std::memcpy(words, record, sizeof words);
    const int userId = words[0], kind = words[2];
    CGameWinApp* app = GetGameWinApp();
    if (userId == app->GetUserID()) {
        const int now = static_cast<int>(platform::Clock::time());
        // Zero means that nothing has been said yet. A dropped line does not move lastChatTime_,
        // so repeated tries do not lengthen the wait: after a line at 100, one at 102 is dropped
        // and one at 103 goes through.
        if (lastChatTime_ != 0 && now - lastChatTime_ < OfflineDelays::kChatGap) return;
        lastChatTime_ = now;
    }
    const int stored = std::min(length - kChatTextAt, kChatTextBytes);
    std::string gbk(record + kChatTextAt, stored);
    // Cuts at the first NUL, leaving the padding out of the comparisons below, which need the
    // exact text.
    gbk.resize(std::strlen(gbk.c_str()));
    // Strips everything up to the first '>' and then from the last carriage return on, so
    // "name>hello\r\n" becomes "hello". Searching by byte works because neither value occurs as
    // the second byte of a GBK character.
    const size_t prefix = gbk.find('>');
    if (prefix != std::string::npos) gbk.erase(0, prefix + 1);
    const size_t cr = gbk.rfind('\r');
    if (cr != std::string::npos) gbk.resize(cr);
    int face = -1;
    // A face ends the handling here whatever the kind, and its text is not shown. A quick-chat
    // line goes on, so it is both heard and displayed.
    if (IsFaceMsg(gbk, face)) return OPE_ShowFaceMsg(userId, face);
    int quick = -1;
    if (IsQuickChat(gbk, userId, quick)) PlayQuickChatEffect(userId, quick);
    const std::string shown = Charset::convert(kGbkToUtf8, gbk.data(), static_cast<int>(gbk.size()));
    if (kind == kChatToast) {
        Toast::show(shown.c_str(), -2, this);
        return;
    }
    if (kind != kChatBubble) return;
    const int chair = app->GetChairNOByUserID(userId);
    if (chair < 0 || chair >= SK_CHAIRS) return;
    // The bubble's tag goes by draw index, not chair. The cast gives null when no bubble was made
    // for that seat, and the line is then not displayed.
    if (auto* tip = dynamic_cast<CMyChatTip*>(getChildByTag(kBubbleTag0 + RUL_GetDrawIndexByChairNO(chair)))) {
        tip->show(shown);
    }
}

// Writes index only on a match, so the caller's value survives a miss; IsQuickChat resets its own
// to -1 first.
bool SinglePlayerGame::IsFaceMsg(const std::string& text, int& index) {
    const int found = ChatFaces::find(text.c_str());
    if (found < 0) return false;
    index = found;
    return true;
}

// Recognises a line by comparing it whole with the known phrases and turns it into a voice index.
// A sender without a player record gets no match, so the text still shows but without a voice.
bool SinglePlayerGame::IsQuickChat(const std::string& gbk, int userId, int& index) {
    index = -1;
    CGameWinApp* app = GetGameWinApp();
    if (!app->GetGamePlayerByUserID(userId)) return false;
    auto matches = [&gbk](const char* format, int n) {
        char key[48];
        std::snprintf(key, sizeof key, format, n);
        // The string table's phrase is converted to GBK and compared byte for byte, so one added
        // space or mark makes the line ordinary chat.
        return gbkOf(StringUtils::getStringById(key)) == gbk;
    };
    for (int n = 0; n < 2; ++n) {
        if (matches("G_QUICKCHAT_KING_MAN_%d", n) || matches("G_QUICKCHAT_KING_WOMEN_%d", n)) {
            // The comma expression stores the index first and then returns true.
            return index = n, true;
        }
    }
    if (matches("G_QUICKCHAT_BAOZI_MAN_%d", 0)) return index = 2, true;
    if (matches("G_QUICKCHAT_FANZEI_MAN_%d", 0) || matches("G_QUICKCHAT_FANZEI_WOMEN_%d", 0)) {
        return index = 3, true;
    }
    const bool mandarin = GameAudio::shareGameAudio()->getLanguage() == GameAudio::kMandarin;
    // General lines are matched in the current language only; a phrase sent in the other wording
    // is shown without its voice unless both texts agree.
    const char* man = mandarin ? "G_QUICKCHAT_MAN_PUTONG_%d" : "G_QUICKCHAT_MAN_FANGYAN_%d";
    const char* woman = mandarin ? "G_QUICKCHAT_WOMEN_PUTONG_%d" : "G_QUICKCHAT_WOMEN_FANGYAN_%d";
    for (const char* format : {man, woman}) {
        for (int n = 0; n <= 12; ++n) {
            // The offset of 4 skips the role lines: n = 0 gives 4 and n = 12 gives 16, the last
            // index PlayQuickChatEffect accepts.
            if (matches(format, n)) return index = n + 4, true;
        }
    }
    return false;
}

void SinglePlayerGame::OPE_ShowFaceMsg(int userId, int face) {
    if (face < 0 || face >= ChatFaces::kCount) return;
    // The frames must be loaded before the sprite is created by frame name further down.
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("facemsg_ani.plist");
    const int chair = GetGameWinApp()->GetChairNOByUserID(userId);
    if (chair < 0 || chair >= SK_CHAIRS) return;
    const int index = RUL_GetDrawIndexByChairNO(chair);
    CMyPlayerPlane* seat = plate(index);
    if (!seat) return;
    const Size size = seat->getContentSize();
    // Seats 0 to 2 shift the face 20 to the right and the others 20 to the left. On a plate of 100
    // by 80 that adds (70, 30) or (30, 30) to the plate's position.
    const Vec2 at = seat->getPosition() +
                    Vec2(size.width / 2 + (index <= 2 ? 20 : -20), size.height / 2 - 10);
    // A new face replaces one still playing at the same seat, which also keeps the tag unique.
    removeChildByTag(kFaceTag0 + index);
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(ChatFaces::firstFrame(face));
    if (!sprite) return;
    sprite->setPosition(at);
    addChild(sprite, 6, kFaceTag0 + index);
    // The sprite plays one pass and then removes itself, so no other cleanup is needed.
    sprite->runAction(engine::Sequence::create(
        {engine::Animate::create(faceAnimation(face)), engine::RemoveSelf::create()}));
}

// --- the bubbles ------------------------------------------------------------------------------

void SinglePlayerGame::CreateMyChatTip() {
    // The plates must be in the scene first: a seat whose plate is not found gets no bubble.
    for (int tag = kPlaneTag0; tag < kPlaneTag0 + SK_CHAIRS; ++tag) CreateOneChatTip(tag);
}

void SinglePlayerGame::CreateOneChatTip(int plateTag) {
    engine::Node* seat = getChildByTag(plateTag);
    CMyChatTip* tip = seat ? CMyChatTip::create("game_chatTip.png", false) : nullptr;
    if (!tip) return;
    // Bubbles of seats 3 and 4 are anchored at their right edge and so extend to the left; the
    // others extend to the right.
    const bool right = plateTag == kPlaneTag0 + 3 || plateTag == kPlaneTag0 + 4;
    tip->setAnchorPoint(Vec2(right ? 1 : 0, 0.5f));
    const Size size = seat->getContentSize();
    // The player's own bubble is raised by 100 instead of 40.
    const float rise = plateTag == kPlaneTag0 ? 100 : 40;
    tip->setPosition(seat->getPosition() + Vec2(size.width, size.height / 2 + rise));
    // The result has to equal kBubbleTag0 plus the seat's draw index, because onChatFromTable
    // looks the bubble up by that sum. Changing either tag base means changing this number too.
    addChild(tip, kBubbleZ, plateTag - 9987);
}
