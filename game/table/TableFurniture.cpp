/*
 * Builds pieces of the table and hangs them in a layer the caller gives: the cloth with the logo,
 * the top bar with its four buttons, and the information card. A piece that cannot be created is
 * left out, and the rest of the work goes on where it can. No state is kept here; what the caller
 * needs later comes back as the return value.
 */
#include "game/table/TableFurniture.h"

#include "game/table/CMyGameLogo.h"
#include "game/table/InfoPlane.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItemImage.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/VisibleRect.h"

using engine::Size;
using engine::Vec2;
using engine::VisibleRect;

namespace TableFurniture {

void addClothAndLogo(engine::Node* layer, int logoTag) {
    const Vec2 centre = VisibleRect::center();
    if (auto* cloth = engine::Scale9Sprite::create("game_background_table.png",
                                                   engine::Rect(0, 0, 1280, 720),
                                                   engine::Rect(48, 48, 1232, 672))) {
        // The cloth is stretched over the visible area, whatever its shape.
        cloth->setContentSize(VisibleRect::rect().size);
        cloth->setPosition(centre);
        layer->addChild(cloth);
    }
    if (CMyGameLogo* logo = CMyGameLogo::create()) {
        const Size size = logo->getContentSize();
        // A logo 200 by 100 is placed 100 left of the centre and 80 above it: 50 down for half its
        // height, then 130 up.
        logo->setPosition(centre.x - size.width / 2, centre.y - size.height / 2 + 130);
        layer->addChild(logo, 0, logoTag);
    }
}

// The actions come by value because their callbacks are moved into the buttons. Without the bar's
// frame the result is returned as it was constructed and nothing is added.
TopBar addTopBar(engine::Node* layer, int z, int tag, const char* roomLogo, int logoTag,
                 int menuTag, int trusteeshipTag, int quitTag, TopBarActions actions) {
    TopBar made;
    engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName("game_topbase.png");
    if (!bar) return made;
    const Size size = bar->getContentSize();
    bar->setAnchorPoint(Vec2(0.5f, 0));
    // Anchored at its bottom edge and set one height below the top, the bar ends exactly at the
    // upper edge of the visible area.
    bar->setPosition(VisibleRect::center().x, VisibleRect::top().y - size.height);
    layer->addChild(bar, z, tag);
    made.bar = bar;
    if (engine::Sprite* logo = engine::Sprite::createWithSpriteFrameName(roomLogo)) {
        logo->setAnchorPoint(Vec2(0.5f, 1));
        logo->setPosition(size.width / 2 - 4, size.height - 10);
        bar->addChild(logo, 0, logoTag);
    }
    struct Item {
        const char* normal;
        const char* light;
        const char* dark;
        engine::MenuItem::Callback* callback;
        int tag;
    };
    // The order is that of the result's items, so kTrusteeship has to index the first entry.
    const Item items[] = {
        {"game_trusteeship.png", "game_trusteeshiplight.png", "game_trusteeshipdark.png",
         &actions.trusteeship, trusteeshipTag},
        {"game_setting.png", "game_settinglight.png", "", &actions.settings,
         engine::Node::kInvalidTag},
        {"game_quit.png", "game_quitlight.png", "game_quitdark.png", &actions.quit, quitTag},
        {"game_ruleup.png", "game_rulelight.png", "game_ruledark.png", &actions.rules,
         engine::Node::kInvalidTag},
    };
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    for (size_t i = 0; i < made.items.size(); ++i) {
        auto* button = engine::MenuItemImage::createWithFrameNames(
            items[i].normal, items[i].light, items[i].dark, std::move(*items[i].callback));
        // A button that fails leaves its entry unset and the later ones keep their indexes.
        if (!button) continue;
        button->setAnchorPoint(Vec2(0, 0.5f));
        menu->addChild(button, 0, items[i].tag);
        made.items[i] = button;
    }
    bar->addChild(menu, 0, menuTag);
    // The trusteeship button starts disabled and does not respond until it is enabled through the
    // result.
    if (made.items[kTrusteeship]) made.items[kTrusteeship]->setEnabled(false);
    return made;
}

// The card starts hidden, with its lower left corner at the centre of the screen; the caller shows
// it through the returned pointer, which is null when it could not be made.
InfoPlane* addInfoPlane(engine::Node* layer, QuibPlayerInfoDelegate* delegate, int z) {
    InfoPlane* plane = InfoPlane::create(delegate);
    if (!plane) return nullptr;
    plane->setVisible(false);
    plane->setAnchorPoint(Vec2(0, 0));
    plane->setPosition(VisibleRect::center());
    layer->addChild(plane, z);
    return plane;
}

}  // namespace TableFurniture
