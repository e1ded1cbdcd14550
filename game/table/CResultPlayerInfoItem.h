#pragma once

#include "platform/engine/Sprite.h"

struct _tagGAME_WIN_RESULT;

// One row of the result dialog: over a separator line, the chair's role badge (king, guard or
// the other side), its name, its finishing-place badge and its score change ("+%d", "-%d"),
// written in Arial 24. Used by both table scenes; it reads the names from the table state.
//
// The record is bounded as a peer's: a finishing place outside 1..5 gives no badge (the score
// keeps its column), a chair outside 0..4 makes no row.
//
// Main thread only.
class CResultPlayerInfoItem : public engine::Sprite {
public:
    static constexpr const char* kSeparator = "game_rs_name_split.png";
    static constexpr float kFontSize = 24;
    // The row text's colours, the own row's and the others'.
    static const engine::Color3B kOwnColor;
    static const engine::Color3B kOtherColor;

    // The row of the chair; null when the chair is outside 0..4 or a picture is missing.
    static CResultPlayerInfoItem* create(const _tagGAME_WIN_RESULT* record, int chair, int outcome);
    // The place badge of the chair's finishing place, null for a place outside 1..5.
    static const char* getKeCiFileName(int chair, const _tagGAME_WIN_RESULT* record);
    // The score change as the row writes it.
    static std::string scoreText(int change);

    // Child tags, for readers of the row.
    enum Tag { kSeparatorTag = 1, kRoleTag, kNameTag, kPlaceTag, kScoreTag };

protected:
    CResultPlayerInfoItem() = default;
    bool initWithResult(const _tagGAME_WIN_RESULT* record, int chair, int outcome);
};
