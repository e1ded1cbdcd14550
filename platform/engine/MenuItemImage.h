#pragma once

#include <string>

#include "platform/engine/MenuItemSprite.h"

namespace engine {

// A sprite menu item whose pictures are named: picture files, or frames of loaded sheets.
//
// Main thread only.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled = "", Callback callback = nullptr);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 Callback callback) {
        return create(normal, selected, "", std::move(callback));
    }
    static MenuItemImage* createWithFrameNames(const std::string& normal,
                                               const std::string& selected,
                                               const std::string& disabled = "",
                                               Callback callback = nullptr);
};

}  // namespace engine
