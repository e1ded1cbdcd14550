// Feeds arbitrary text to the picture catalogue's parser. A text it takes gives entries with
// sizes in bounds, each found again by its name; a text it refuses says on which line.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/pictures/Catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const pictures::Catalogue::Strings kStrings = {{"G_START", "开始"}, {"EMPTY", ""}};
    std::string text(reinterpret_cast<const char*>(data), size);
    pictures::Catalogue catalogue;
    std::string error;
    if (!catalogue.parse(text, kStrings, error)) {
        if (error.compare(0, 5, "line ") != 0) std::abort();
        return 0;
    }
    for (const pictures::Entry& entry : catalogue.entries()) {
        if (entry.width <= 0 || entry.height <= 0 || entry.width > 4096 || entry.height > 4096) {
            std::abort();
        }
        if (entry.index < entry.first || entry.index > entry.last) std::abort();
        if (catalogue.find(entry.name) != &entry) std::abort();
    }
    return 0;
}
