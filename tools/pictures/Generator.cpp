#include "tools/pictures/Generator.h"

#include <cairo.h>
#include <dirent.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "platform/engine/FileUtils.h"
#include "platform/engine/PngWriter.h"
#include "platform/render/Canvas.h"
#include "tools/pictures/Drawing.h"

namespace pictures {

namespace {

bool endsWith(const std::string& name, const char* suffix) {
    const size_t n = std::char_traits<char>::length(suffix);
    return name.size() > n && name.compare(name.size() - n, n, suffix) == 0;
}

// A picture of the set: a ".png" name, or ".jpg" where the code names a picture so. Every
// picture is written as a PNG; the renderer reads a picture by its bytes, not its name.
bool isPicture(const std::string& name) {
    return endsWith(name, ".png") || endsWith(name, ".jpg");
}

void removeUnlisted(const std::string& folder, const std::set<std::string>& drawn) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    std::set<std::string> stale;
    while (dirent* item = readdir(dir)) {
        std::string name = item->d_name;
        if (isPicture(name) && !drawn.count(name)) stale.insert(name);
    }
    closedir(dir);
    for (const std::string& name : stale) ::unlink((folder + "/" + name).c_str());
}

// Drawn on a canvas of the renderer's and written with the engine's fast PNG writer (the
// set is drawn in every build: speed matters more than the last byte of size).
bool drawOne(const Entry& entry, const std::string& path, std::string& error) {
    render::Canvas canvas(entry.width, entry.height);
    if (!canvas.isValid()) return error = entry.name + ": no room for its picture", false;
    cairo_t* cr = cairo_create(canvas.surface());
    bool known = draw(entry, cr);
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (!known) return error = entry.name + ": no drawing of the kind " + entry.kind, false;
    if (status != CAIRO_STATUS_SUCCESS) {
        return error = entry.name + ": " + cairo_status_to_string(status), false;
    }
    cairo_surface_flush(canvas.surface());
    if (!engine::PngWriter::write(path, canvas.rgbaBytes(), entry.width, entry.height)) {
        return error = "cannot write " + path, false;
    }
    return true;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

bool writeSizes(const Catalogue& catalogue, const std::string& path) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << "{\n  \"frames\": {";
    const char* separator = "\n";
    for (const Entry& entry : catalogue.entries()) {
        file << separator << "    " << quoted(entry.name) << ": [" << entry.width << ", "
             << entry.height << "]";
        separator = ",\n";
    }
    file << "\n  }\n}\n";
    return static_cast<bool>(file);
}

}  // namespace

bool generate(const Catalogue& catalogue, const std::string& folder, std::string& error) {
    if (!engine::FileUtils::shared().createDirectory(folder)) return error = "cannot make the folder " + folder, false;
    std::set<std::string> drawn;
    for (const Entry& entry : catalogue.entries()) {
        if (!entry.isDrawn()) continue;
        if (entry.name.find('/') != std::string::npos || !isPicture(entry.name)) {
            error = entry.name + ": a picture is a .png or .jpg file name without a folder";
            return false;
        }
        if (!drawOne(entry, folder + "/" + entry.name, error)) return false;
        drawn.insert(entry.name);
    }
    removeUnlisted(folder, drawn);
    if (!writeSizes(catalogue, folder + "/" + kSizesFile)) {
        return error = "cannot write " + folder + "/" + kSizesFile, false;
    }
    return true;
}

}  // namespace pictures
