#pragma once

#include <map>
#include <string>

#include "tools/pictures/Catalogue.h"

typedef struct _cairo cairo_t;

namespace pictures {

// The share of a hanging notice's height (kind "notice") left clear at its top.
constexpr double kNoticeClearShare = 0.3;

// Draws an entry onto a clear context of the entry's size (y down from the top-left corner).
// False for a kind no drawing knows.
bool draw(const Entry& entry, cairo_t* cr);

// The drawings of each family of kinds, by kind.
using Drawings = std::map<std::string, void (*)(const Entry&, cairo_t*)>;
const Drawings& cardDrawings();
const Drawings& tableDrawings();

}  // namespace pictures
