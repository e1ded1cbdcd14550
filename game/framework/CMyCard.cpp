/*
 * Creates hand cards and redraws their faces and bao marks from the card id and marks_. The create
 * methods store the HuangPai choice before any face is composed, and showId and the bao methods
 * then work on the same marks_ and kStyle.
 */
#include "game/framework/CMyCard.h"

#include "common/session/GameData.h"

namespace {

const CardFaceLayout kLayout = {{13, 15, true}, {46, 88, false}, {15, 57, true},
                                {15, 15, true}, {42, 98, false}, false};

const CardMarkStyle kStyle = {{"handcard_huang.png", "handcard_huangw.png"},
                              {"handcard_bao.png", "handcard_baow.png"},
                              "handcard_baoflag.png",
                              {0, 0, true},
                              {0, 0, false},
                              engine::Vec2(0, 0),
                              {15, 57, true},
                              {44, 88, false}};

// Read anew at each drawing, so a change in the session data reaches a card only when it is next
// composed or signed.
bool femalePictures() {
    return GameData::sharedGameData()->getNickSex() == 1;
}

}  // namespace

CMyCard* CMyCard::createWithID(int id, const char* baseFrame, bool showHuangPai) {
    auto* card = new CMyCard();
    card->marks_.showHuangPai = showHuangPai ? 1 : 0;
    if (!card->initCard(0, 0, 0, id, baseFrame)) return engine::finishCreate(card, false);
    card->showId();
    return engine::finishCreate(card, true);
}

// The id is -1 and showId is not called, so the card keeps the given frame until a face is asked
// for.
CMyCard* CMyCard::createWithSpriteFrame(int slot, float x, float y, const char* baseFrame,
                                        bool showHuangPai) {
    auto* card = new CMyCard();
    card->marks_.showHuangPai = showHuangPai ? 1 : 0;
    return engine::finishCreate(card, card->initCard(slot, x, y, -1, baseFrame));
}

void CMyCard::showId() {
    // The old face goes first, or its pictures would stay on top of the back or mix with the new
    // face.
    RemoveCardFace(this);
    if (id_ == -1) {
        setDisplayFrameName(kBackFrame);
        return;
    }
    // Always kBaseFrame, whatever frame the card was created with.
    setDisplayFrameName(kBaseFrame);
    ComposeMarkedFace(this, id_, kHandCardNames, kLayout, kStyle, marks_, femalePictures());
}

void CMyCard::SignByBaoZi(bool big) {
    SignCardByBao(this, big, kStyle, marks_, femalePictures());
}

void CMyCard::ClearBaoZi() {
    ClearCardBao(this, marks_);
}
