#pragma once

#include <string>

#include "tools/pictures/Catalogue.h"

typedef struct _cairo cairo_t;

namespace pictures {

// Draws an entry onto a clear context of the entry's size (y down from the top-left corner).
// False for a kind no drawing knows.
bool draw(const Entry& entry, cairo_t* cr);

// The drawings of each family of kinds, by kind; each gives false for a kind it does not know.
bool drawCardPart(const Entry& entry, cairo_t* cr);
bool drawTablePart(const Entry& entry, cairo_t* cr);

}  // namespace pictures
