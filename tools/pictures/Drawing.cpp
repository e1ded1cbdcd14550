#include "tools/pictures/Drawing.h"

namespace pictures {

bool draw(const Entry& entry, cairo_t* cr) {
    return drawCardPart(entry, cr) || drawTablePart(entry, cr);
}

}  // namespace pictures
