/*
 * Builds a one-page notice with a title and a text chosen by kind and language, and closes it on a
 * touch. create hands the kind to init, which makes the layer take input, lays the background and
 * hangs both labels on it, with textKey picking the body string. The two touch handlers then work
 * as a pair: the first claims the touch, the second removes the dialog.
 */
#include "game/table/CFlowerEggTipDialog.h"

#include "common/session/GameData.h"
#include "common/text/StringUtils.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/VisibleRect.h"

using engine::Vec2;

CFlowerEggTipDialog* CFlowerEggTipDialog::create(int kind) {
    auto* dialog = new CFlowerEggTipDialog();
    return engine::finishCreate(dialog, dialog->init(kind));
}

const char* CFlowerEggTipDialog::textKey(int kind, bool moravi) {
    if (kind == 1) return moravi ? "G_INFO_FLOWERNONE_MORAVI" : "G_INFO_FLOWERNONE";
    return moravi ? "G_INFO_EGGNONE_MORAVI" : "G_INFO_EGGNONE";
}

bool CFlowerEggTipDialog::init(int kind) {
    if (!LayerColor::init()) return false;
    setColor(engine::Color3B{0, 0, 0});
    setOpacity(0);
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    setBackKeyEnabled(true);
    engine::Sprite* back = engine::Sprite::createWithSpriteFrameName("game_flowregg_tipbg.png");
    // Without the background there is nothing to hang the labels on, but the dialog still counts
    // as created: it stays up empty and the next touch removes it.
    if (!back) return true;
    back->setPosition(engine::VisibleRect::center());
    addChild(back);
    const engine::Size size = back->getContentSize();
    engine::Label* title = engine::Label::create(
        StringUtils::getStringById("G_INFO_FLOWEREGGNONE_TITLE"), "Arial", 42);
    title->setColor(engine::Color3B{49, 254, 216});
    // Anchored at its top centre, the title hangs 20 units below the upper edge however tall its
    // text is.
    title->setAnchorPoint(Vec2(0.5f, 1));
    title->setPosition(size.width / 2, size.height - 20);
    back->addChild(title, 1);
    const bool moravi = GameData::sharedGameData()->getConfig().isMoraviSupport();
    engine::Label* body =
        engine::Label::create(StringUtils::getStringById(textKey(kind, moravi)), "Arial", 36,
                              engine::Size(690, 320), engine::TextHAlignment::Center,
                              engine::TextVAlignment::Center);
    body->setColor(engine::Color3B{255, 255, 255});
    body->setPosition(size.width / 2, size.height / 2);
    back->addChild(body, 1);
    return true;
}

// Returning true claims the touch, which is what brings its end to touchEnded.
bool CFlowerEggTipDialog::touchBegan(const engine::Touch&) { return true; }

void CFlowerEggTipDialog::touchEnded(const engine::Touch&) { removeFromParent(); }
