// Feeds file names as an instrument reports them through the rules that turn them into
// the texts of the file lists: every index into the name must stay inside it.
#include "lib/product/PartitionKinds.h"

#include <cstdint>
#include <cstring>

extern "C" void VeskFuzzSeeds(void (*add)(const uint8_t*, size_t)) {
    for (const char* seed :
         {"Big_Strings_StudioV12 5.3", "Choir Aahs 4.1", "Grand 12.05", "_", "A__", "x.", ".5"})
        add(reinterpret_cast<const uint8_t*>(seed), std::strlen(seed));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 512)
        return 0;
    const wxString name(reinterpret_cast<const char*>(data), wxConvISO8859_1, size);
    for (const Quarn::Product::ENameFmt format : {Quarn::Product::kNameFmtV1, Quarn::Product::kNameFmtV3}) {
        const wxString shown = Quarn::Product::S_FormatSampleName(name, format);
        const wxString extra = Quarn::Product::S_FormatSampleExtra(name, format);
        if (shown.length() > name.length() || extra.length() > name.length())
            __builtin_trap();
    }
    if (Quarn::Product::S_StripVersionTag(name).length() > name.length())
        __builtin_trap();
    return 0;
}
