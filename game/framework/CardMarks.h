#pragma once

#include "game/framework/CardFace.h"

namespace engine {
class Sprite;
}

// The marks the game lays on a card beside its face: the HuangPai picture of card 215 and the
// bao marks of the declaration stage (the big mark, child tag 5, or the small flag, tag 6).
// Hand and table cards differ only in their pictures and places, gathered here.

struct CardMarkStyle {
    const char* huang[2];     // HuangPai: plain, "w"
    const char* bao[2];       // the big bao picture: plain, "w"
    const char* baoFlag;      // the small bao flag
    CardSpot huangAt;         // tags 1 and 2, anchored top-left
    CardSpot baoAt;           // tags 1 and 2 of a face in big-bao mode
    engine::Vec2 baoAnchor;   // their anchor
    CardSpot baoFlagAt;       // tag 6: the small suit's place
    CardSpot flaggedBigSuit;  // the large suit beside the small flag
};

// What a marked card keeps.
struct CardMarkState {
    unsigned char baoMode = 0;  // a bao mark is shown
    unsigned char bigBao = 1;   // the mark is the big one
    unsigned char showHuangPai = 1;
};

// The face of the id on the card, marks included (the card's base frame already shown):
// HuangPai for card 215 while shown, else the bao mode's face, else the plain face. `w` takes
// the "w" pictures.
void ComposeMarkedFace(engine::Sprite* card, int id, const CardFaceNames& names,
                       const CardFaceLayout& layout, const CardMarkStyle& style,
                       const CardMarkState& state, bool w);
// Lays the big mark (child 5, at the card's bottom-right corner; face children 1 and 2 hidden)
// or the small flag (child 6), hides face child 3 and sets the bao mode.
void SignCardByBao(engine::Sprite* card, bool big, const CardMarkStyle& style, CardMarkState& state,
                   bool w);
// Takes the mark of the current kind away again, when there is one.
void ClearCardBao(engine::Sprite* card, CardMarkState& state);
