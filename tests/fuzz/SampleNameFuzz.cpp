// Sample names from outside (file names, names stored in sample files) through the
// splitters of every format generation, read as UTF-8 and as single bytes.
#include "lib/codec/SampleName.h"

#include <cstdint>
#include <string_view>

using namespace Quarn::Codec::Util;

namespace {

void Split(const wxString& name) {
    wxString main;
    wxString middle;
    wxString last;
    uint32_t format = 0;
    uint32_t revision = 0;
    SmpName_Split(name, main, middle, last, format, revision);
    S_SplitSmpName_v1_2(name, main, middle, last, format, revision);
    S_SplitSmpName_v3(name, main, last, format, revision);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    Split(wxString::FromUTF8(text, size));
    Split(wxString(text, wxConvISO8859_1, size));
    return 0;
}

extern "C" void VeskFuzzSeeds(void (*add)(const uint8_t*, size_t)) {
    for (std::string_view seed : {"Keys_Soft_Bright v3", "Grand_Piano_Concert 2.1", "Strings_Warm 3.12",
                                  "Pad_Slow v4", "A__B_ v", "Bass_Finger_Round 1.", "_ v2", "Organ 2.7"})
        add(reinterpret_cast<const uint8_t*>(seed.data()), seed.size());
}
