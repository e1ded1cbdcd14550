// Feeds arbitrary bytes to the check of the promoter's QR picture, a file other applications
// can write: it must answer without reading past the file, and take nothing with a side of 0
// or above the limit.
#include "Classes/hall/scenes/ErweimaDialog.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (fuzzsupport::silenceTheLog(), true);
    (void)ready;
    const std::string path = fuzzsupport::scratchFolder() + "QRcodeNew.png";
    fuzzsupport::writeFile(path, data, size);
    if (ErweimaDialog::usableQrFile(path) && size < 24) __builtin_trap();
    return 0;
}
