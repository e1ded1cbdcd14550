#pragma once

#include "game/framework/CCard.h"
#include "game/framework/CardMarks.h"

// The game's hand card: the face of CCard in the game's own places, the HuangPai picture on
// card 215 (while shown) and the bao marks of the declaration stage. The "w" pictures are
// taken when the own player's sex (session data) is 1.
//
// Main thread only.
class CMyCard : public CCard {
public:
    static constexpr const char* kBaseFrame = "game_handbase.png";
    static constexpr const char* kBackFrame = "game_cardback.png";

    static CMyCard* createWithID(int id, const char* baseFrame, bool showHuangPai);
    static CMyCard* createWithSpriteFrame(int slot, float x, float y, const char* baseFrame,
                                          bool showHuangPai);

    void showId() override;
    void SignByBaoZi(bool big);
    void ClearBaoZi();
    // The face changes at the next showId.
    void DoNotShowHuangPai() { marks_.showHuangPai = 0; }

    bool isBaoMode() const { return marks_.baoMode != 0; }
    bool isBigBao() const { return marks_.bigBao != 0; }
    bool isHuangPaiShown() const { return marks_.showHuangPai != 0; }
    // A card that may be selected; a greyed card (0) stays out of taps, drags and hints.
    bool isSelectable() const { return selectable_ != 0; }
    void setSelectable(bool selectable) { selectable_ = selectable ? 1 : 0; }

private:
    CMyCard() = default;

    unsigned char selectable_ = 1;
    CardMarkState marks_;
};
