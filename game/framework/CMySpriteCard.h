#pragma once

#include "game/framework/CardMarks.h"
#include "game/framework/SpriteCard.h"

// The game's table card: the face of SpriteCard in the game's own places, the HuangPai
// picture on card 215 (while shown) and the bao marks. The "w" pictures are taken while the
// plain-pictures flag is clear.
//
// Main thread only.
class CMySpriteCard : public SpriteCard {
public:
    static CMySpriteCard* createWithID(int id, const char* baseFrame, bool showHuangPai);

    void showId() override;
    void SignByBaoZi(bool big);
    void ClearBaoZi();
    void DoNotShowHuangPai() { marks_.showHuangPai = 0; }
    void setPlainPictures(bool plain) { plainPictures_ = plain ? 1 : 0; }

    bool isBaoMode() const { return marks_.baoMode != 0; }

private:
    CMySpriteCard() { marks_.bigBao = 0; }

    CardMarkState marks_;
    unsigned char plainPictures_ = 1;
};
