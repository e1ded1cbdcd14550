/*
 * Looks the entry's kind up among the card drawings, then the table drawings, and runs the first
 * match.
 */
#include "tools/pictures/Drawing.h"

namespace pictures {

bool draw(const Entry& entry, cairo_t* cr) {
    for (const Drawings* family : {&cardDrawings(), &tableDrawings()}) {
        auto kind = family->find(entry.kind);
        if (kind == family->end()) continue;
        kind->second(entry, cr);
        return true;
    }
    return false;
}

}  // namespace pictures
