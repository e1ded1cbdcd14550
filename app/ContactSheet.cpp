/*
 * Lays out sample cards, buttons and marks at fixed places on one scene, so the pictures can be
 * looked over together. The sheet of card pictures is loaded first, because the sprites made by
 * frame name come from it. Each group is then added by its own function, and nearly all sprites
 * pass through one helper that sets anchor, position and scale. A picture that is missing leaves a
 * gap or is skipped, and the rest still appears.
 */
#include "app/ContactSheet.h"

#include <string>

#include "app/CardFace.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"

namespace app {

namespace {

using engine::Node;
using engine::Scene;
using engine::Sprite;
using engine::Vec2;
using Kind = CardFace::Kind;

constexpr float kHandScale = 0.6f;
// 44 points at a scale of 0.6 give a step of 26.4.
constexpr float kHandStep = 44 * kHandScale;  // a hand's overlap, scaled

// Accepts a null sprite, so callers can pass the result of a create call unchecked. By default the
// position is that of the sprite's top-left corner.
void place(Node* parent, Sprite* sprite, Vec2 at, float scale = 1, Vec2 anchor = Vec2(0, 1)) {
    if (!sprite) return;
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at);
    sprite->setScale(scale);
    parent->addChild(sprite);
}

// Four rows of thirteen, the suits of one pack, overlapped as in a hand.
void addPack(Node* sheet) {
    for (int suit = 0; suit < 4; ++suit) {
        for (int face = 0; face < 13; ++face) {
            // The rows start at heights 712, 606, 500 and 394, and the last card of a row starts
            // at 16 + 12 * 26.4 = 332.8.
            Vec2 at(16 + face * kHandStep, 712 - suit * 106.0f);
            place(sheet, CardFace::create(Kind::Hand, suit * 13 + face), at, kHandScale);
        }
    }
}

// A hand at its real size: 25 cards of all suits 46 points apart, as a full hand row lies.
void addHand(Node* sheet) {
    for (int i = 0; i < 25; ++i) {
        // Steps of 5 modulo 52 mix the suits without repeating a card, as 5 and 52 share no
        // factor: card 11 gets 55 % 52 = 3. The last two places take the jokers, 52 and 53.
        int id = i < 23 ? (i * 5) % 52 : 52 + (i - 23);
        place(sheet, CardFace::create(Kind::Hand, id), Vec2(16 + i * 46.0f, 92), 1, Vec2(0, 0));
    }
}

// The jokers, the marked cards and the backs.
void addSpecials(Node* sheet) {
    float x = 640;
    place(sheet, CardFace::create(Kind::Hand, 52), Vec2(x, 704), kHandScale);
    place(sheet, CardFace::create(Kind::Hand, 53), Vec2(x + 84, 704), kHandScale);
    place(sheet, CardFace::createMarked(Kind::Hand, CardFace::Mark::HuangPai), Vec2(x + 168, 704),
          kHandScale);
    place(sheet, CardFace::createMarked(Kind::Hand, CardFace::Mark::Bao), Vec2(x + 252, 704),
          kHandScale);
    place(sheet, CardFace::create(Kind::Hand, -1), Vec2(x + 336, 704), kHandScale);
    // The table and bottom backs keep their full size, while the hand cards before them are scaled
    // down.
    place(sheet, CardFace::create(Kind::Table, -1), Vec2(x + 420, 704));
    place(sheet, CardFace::create(Kind::Bottom, -1), Vec2(x + 510, 704));
}

// A run of table cards 29 apart (hearts), the jokers among them, and a few bottom cards.
void addTableCards(Node* sheet) {
    for (int i = 0; i < 15; ++i) {
        // Ids 26 to 38 are the hearts, and the last two places take the jokers. The last card
        // starts at 640 + 14 * 29 = 1046.
        int id = i < 13 ? 26 + i : 52 + (i - 13);
        place(sheet, CardFace::create(Kind::Table, id), Vec2(640 + i * 29.0f, 584));
    }
    for (int i = 0; i < 6; ++i) {
        // The first four ids are 12, 25, 38 and 51, the thirteenth face of each suit; the jokers
        // follow.
        int id = i < 4 ? i * 13 + 12 : 52 + (i - 4);
        place(sheet, CardFace::create(Kind::Bottom, id), Vec2(640 + i * 56.0f, 460));
    }
}

// The play and start buttons: a plate with its word on it.
void addButtons(Node* sheet) {
    struct Button {
        const char* plate;
        const char* word;
    };
    static const Button kButtons[] = {
        {"btn_green.png", "game_throw.png"}, {"btn_blue.png", "game_pass.png"},
        {"btn_blue.png", "game_tishi.png"},  {"btn_blue.png", "game_buchu.png"},
        {"btn_green.png", "game_start.png"}, {"btn_blue.png", "game_change.png"},
        {"btn_blue.png", "game_dengji.png"}, {"btn_blue.png", "game_geming.png"}};
    float x = 16;
    for (const Button& button : kButtons) {
        Sprite* plate = Sprite::createWithSpriteFrameName(button.plate);
        // A missing plate drops the whole button without moving x, so the next one takes its
        // place.
        if (!plate) continue;
        Sprite* word = Sprite::createWithSpriteFrameName(button.word);
        engine::Size size = plate->getContentSize();
        if (word) {
            word->setPosition(size.width / 2, size.height / 2 + 2);
            // As a child of the plate the word shares its scale, so its position is given in the
            // plate's unscaled size.
            plate->addChild(word);
        }
        place(sheet, plate, Vec2(x, 14), 0.7f, Vec2(0, 0));
        // The step is the width as shown plus a gap of 12: a plate 100 wide moves x on by 82.
        x += size.width * 0.7f + 12;
    }
}

// The card counter's digits, the finishing places and the identities.
void addMarks(Node* sheet) {
    float x = 980;
    for (int digit = 0; digit < 10; ++digit) {
        place(sheet, Sprite::createWithSpriteFrameName("card_" + std::to_string(digit) + ".png"),
              Vec2(x + digit * 20.0f, 470));
    }
    for (int seat = 0; seat < 5; ++seat) {
        place(sheet,
              Sprite::createWithSpriteFrameName("game_winplace_" + std::to_string(seat) + ".png"),
              Vec2(980 + seat * 58.0f, 430));
    }
    const char* identities[] = {"game_ren_huang_xiao_0.png", "game_ren_bao_xiao_0.png",
                                "game_ren_fan_xiao_1.png", "game_clock.png"};
    // The count must match the length of the identities array, which is indexed without a check.
    for (int i = 0; i < 4; ++i) {
        place(sheet, Sprite::createWithSpriteFrameName(identities[i]), Vec2(980 + i * 74.0f, 360),
              0.85f);
    }
}

}  // namespace

Scene* ContactSheet::create() {
    // Must come before the groups are added, since they look up their card pictures by frame name.
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(CardFace::kSheet);
    Scene* scene = Scene::create();
    Sprite* felt = Sprite::create("game_background_table.png");
    // The background is centred on (640, 360) and goes in before the groups that lie over it.
    place(scene, felt, Vec2(640, 360), 1, Vec2(0.5f, 0.5f));
    addPack(scene);
    addHand(scene);
    addSpecials(scene);
    addTableCards(scene);
    addButtons(scene);
    addMarks(scene);
    return scene;
}

}  // namespace app
