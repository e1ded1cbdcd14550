/*
 * Creates table cards and composes their faces and bao marks, with places and pictures of their
 * own for the thrown size. showId, SignByBaoZi and ClearBaoZi share marks_, and the picture choice
 * comes from the card's own flag, not from session data.
 */
#include "game/framework/CMySpriteCard.h"

namespace {

const CardFaceLayout kLayout = {{12, 12, true}, {35, 53, false}, {12, 42, true},
                                {16, 11, true}, {29, 62, false}, false};

const CardMarkStyle kStyle = {{"throwcard_huang.png", "throwcard_huangw.png"},
                              {"throwcard_bao.png", "throwcard_baow.png"},
                              "throwcard_baoflag.png",
                              {0, 0, true},
                              {9, 9, true},
                              engine::Vec2(0, 1),
                              {14, 42, true},
                              {35, 53, false}};

}  // namespace

CMySpriteCard* CMySpriteCard::createWithID(int id, const char* baseFrame, bool showHuangPai) {
    auto* card = new CMySpriteCard();
    // Stored before setId, so the HuangPai choice is in place for the face of this id.
    card->marks_.showHuangPai = showHuangPai ? 1 : 0;
    if (!card->initCard(id, baseFrame)) return engine::finishCreate(card, false);
    card->setId(id);
    return engine::finishCreate(card, true);
}

void CMySpriteCard::showId() {
    RemoveCardFace(this);
    // Any negative id shows the back, not just -1.
    if (id_ < 0) {
        setDisplayFrameName(kBackFrame);
        return;
    }
    showBase();
    // plainPictures_ starts at 1, so a new card passes false here; after setPlainPictures(false)
    // the "w" pictures appear at the next showId or signing.
    ComposeMarkedFace(this, id_, kThrowCardNames, kLayout, kStyle, marks_, plainPictures_ == 0);
}

void CMySpriteCard::SignByBaoZi(bool big) {
    SignCardByBao(this, big, kStyle, marks_, plainPictures_ == 0);
}

void CMySpriteCard::ClearBaoZi() {
    ClearCardBao(this, marks_);
}
