/*
 * Shows the outcome of a request as a modal board with one line of text and a close button. The
 * create call hands its flag to init, which picks the success or failure text and builds the
 * children, and a missing board or button picture makes init fail. The picture sheet is loaded
 * before the first sprite is made from it and dropped when the dialog leaves the stage.
 */
#include "Classes/hall/scenes/DituiDialog.h"

#include "Classes/hall/scenes/HallDialogKit.h"
#include "common/session/HallEvents.h"
#include "common/text/StringUtils.h"
#include "common/ui/AudioEngine.h"
#include "platform/engine/Label.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/engine/VisibleRect.h"

#include <algorithm>

using engine::Vec2;

dituiDialog* dituiDialog::create(bool succeeded) {
    auto* dialog = new dituiDialog();
    return engine::finishCreate(dialog, dialog->init(succeeded));
}

bool dituiDialog::init(bool succeeded) {
    if (!initWithColor(hallkit::kVeil)) return false;
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile("h_info_dialog.plist");
    const Vec2 centre = engine::VisibleRect::center();
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("h_info_dialog_bg.png");
    engine::MenuItemImage* close = engine::MenuItemImage::createWithFrameNames(
        "h_dialog_close_normal.png", "h_dialog_close_press.png", "",
        engine::MenuItem::bind(this, &dituiDialog::menuCloseCallback));
    if (!background || !close) return false;
    background->setPosition(centre);
    addChild(background, 0, 1);
    close->setAnchorPoint(Vec2(1, 1));
    // The corner of the design's board, or of a smaller one.
    const engine::Size size = background->getContentSize();
    // The fixed offsets hold for a board of at least 870 x 524. A smaller one, say 600 x 400,
    // gives 290 and 193, so the button stays inside its corner.
    close->setPosition(centre + Vec2(std::min(425.f, size.width / 2 - 10),
                                     std::min(255.f, size.height / 2 - 7)));
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    // One below the dialog's own priority, so the button is offered a touch before the dialog
    // behind it.
    menu->setTouchPriority(getTouchPriority() - 1);
    menu->addChild(close);
    addChild(menu, 1);
    engine::Label* text = engine::Label::create(
        StringUtils::getStringById(succeeded ? "HLS_ROOM_DITUI_SUCCEED" : "HLS_ROOM_DITUI_FAILED"),
        "Arial", 38, engine::Size(713, 192), engine::TextHAlignment::Center,
        engine::TextVAlignment::Center);
    text->setColor(engine::Color3B{0, 0, 0});
    text->setPosition(background->getPosition());
    addChild(text, 1, kTextTag);
    HallEvents::log("event_ditui");
    return true;
}

void dituiDialog::menuCloseCallback(engine::Ref*) {
    // Removal can drop the last reference while this method still runs, so the guard holds the
    // dialog until it returns.
    engine::RefGuard keep(this);
    AudioEngine::shareAudioEngine()->playPressEffect();
    removeFromParent();
}

void dituiDialog::onExit() {
    DialogBase::onExit();
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile("h_info_dialog.plist");
    // The texture is cached apart from its frames, so it is released in a step of its own.
    engine::TextureCache::shared().removeTextureForKey("h_info_dialog.png");
}
