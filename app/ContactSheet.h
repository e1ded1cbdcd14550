#pragma once

namespace engine {
class Scene;
}

namespace app {

// The start screen until the hall's start-up takes its place: a contact sheet of our picture
// set on the table's felt. Every card of one pack as the hand shows it (a row a suit, the
// jokers, the HuangPai and the bao mark), the backs, a run of table cards and bottom cards,
// the table's buttons with their words, the digits of the card counters and the identities.
//
// Main thread only.
class ContactSheet {
public:
    static engine::Scene* create();
};

}  // namespace app
