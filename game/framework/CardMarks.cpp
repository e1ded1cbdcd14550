/*
 * Draws the special marks on a card by adding and hiding child sprites addressed by tag.
 * ComposeMarkedFace builds a whole face from the state it is given, while SignCardByBao and
 * ClearCardBao switch a mark on and off over a face already there. Both of these write the
 * CardMarkState that a later compose reads.
 */
#include "game/framework/CardMarks.h"

#include "game/rules/CardTypes.h"
#include "platform/engine/Sprite.h"

using engine::Vec2;

void ComposeMarkedFace(engine::Sprite* card, int id, const CardFaceNames& names,
                       const CardFaceLayout& layout, const CardMarkStyle& style,
                       const CardMarkState& state, bool w) {
    engine::Size size = card->getContentSize();
    // HuangPai is tested first, so it wins even over a card in bao mode.
    if (state.showHuangPai && id == SK_CARD_HUANGPAI) {
        RemoveCardFace(card);
        // The same picture goes under both tags, so code that hides the rank and the large suit by
        // tag, as SignCardByBao does, covers both copies.
        for (int tag : {kCardRankTag, kCardBigSuitTag}) {
            AddCardPart(card, style.huang[w], tag, style.huangAt.on(size));
        }
        return;
    }
    if (state.baoMode && state.bigBao) {
        RemoveCardFace(card);
        for (int tag : {kCardRankTag, kCardBigSuitTag}) {
            AddCardPart(card, style.bao[w], tag, style.baoAt.on(size), style.baoAnchor);
        }
        return;
    }
    if (state.baoMode) {
        // Works on a copy because the caller's layout is shared and const; just the large suit
        // moves to make room for the flag.
        CardFaceLayout flagged = layout;
        flagged.bigSuit = style.flaggedBigSuit;
        ComposeCardFace(card, id, names, flagged);
        if (card->getChildByTag(kCardSmallSuitTag)) card->removeChildByTag(kCardSmallSuitTag);
        AddCardPart(card, style.baoFlag, kCardBaoFlagTag, style.baoFlagAt.on(size));
        return;
    }
    ComposeCardFace(card, id, names, layout);
}

void SignCardByBao(engine::Sprite* card, bool big, const CardMarkStyle& style, CardMarkState& state,
                   bool w) {
    state.bigBao = big ? 1 : 0;
    engine::Size size = card->getContentSize();
    int markTag = big ? kCardBigBaoTag : kCardBaoFlagTag;
    // ClearCardBao hides a mark without removing it, so a second signing finds the child here and
    // merely shows it again below.
    if (!card->getChildByTag(markTag)) {
        if (big) {
            AddCardPart(card, style.bao[w], kCardBigBaoTag, Vec2(size.width, 0), Vec2(1, 0));
        } else {
            AddCardPart(card, style.baoFlag, kCardBaoFlagTag, style.baoFlagAt.on(size));
        }
    }
    if (big) {
        ShowCardChild(card, kCardRankTag, false);
        ShowCardChild(card, kCardBigSuitTag, false);
    }
    ShowCardChild(card, kCardSmallSuitTag, false);
    ShowCardChild(card, markTag, true);
    state.baoMode = 1;
}

void ClearCardBao(engine::Sprite* card, CardMarkState& state) {
    // The kind comes from the last signing; with no such child on the card, neither the face nor
    // the state changes.
    int markTag = state.bigBao ? kCardBigBaoTag : kCardBaoFlagTag;
    if (!card->getChildByTag(markTag)) return;
    for (int tag : {kCardRankTag, kCardBigSuitTag, kCardSmallSuitTag}) {
        ShowCardChild(card, tag, true);
    }
    ShowCardChild(card, markTag, false);
    state.baoMode = 0;
}
