// Draws our picture set: every picture the catalogue lists, into a folder of the build tree.
//
//     picture_gen CATALOGUE STRINGS_FOLDER OUT_FOLDER
//
// The labels that name a string-table key take its text from the folder's "*.xml" tables.
#include <cstdio>

#include "tools/pictures/Catalogue.h"
#include "tools/pictures/Generator.h"

// Under the leak sanitizer: fontconfig's fonts (held by pango) live as long as the process.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s CATALOGUE STRINGS_FOLDER OUT_FOLDER\n", argv[0]);
        return 2;
    }
    pictures::Catalogue catalogue;
    std::string error;
    if (!catalogue.load(argv[1], pictures::loadStrings(argv[2]), error) ||
        !pictures::generate(catalogue, argv[3], error)) {
        std::fprintf(stderr, "picture_gen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
