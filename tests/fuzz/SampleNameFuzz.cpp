// Sample names from outside (file names, names stored in sample files) through the
// splitters of every format generation, the editor's own name parser and the check of how
// the parts look on each display, read as UTF-8 and as single bytes.
#include "app/namemonitor/NameMonitor.h"
#include "app/namemonitor/VSMPName.h"
#include "lib/codec/SampleName.h"

#include <cstdint>
#include <string_view>

using namespace Quarn::Codec::Util;

namespace {

// The parts of the parsed name on every display, in a category taken from the name's length.
void Check(const wxString& name) {
    const NameMonitor::CVSMPName parsed(name);
    if (parsed.GetMainName().length() > name.length() || parsed.GetAuxName().length() > name.length())
        __builtin_trap();
    NameMonitor::SName shown{parsed.GetMainName(),
                             parsed.GetSubName(),
                             parsed.GetAuxName(),
                             parsed.GetRevision(),
                             static_cast<Dufa::VeskSmp::EMainCat>(name.length() % 21),
                             static_cast<uint8_t>(name.length() % 9)};
    for (int32_t product = 0; product <= 3; ++product) {
        NameMonitor::SDisplay first;
        NameMonitor::SDisplay second;
        const auto result =
            NameMonitor::FormatName(static_cast<NameMonitor::EProduct>(product), shown, &first, &second);
        if (result < NameMonitor::kResultOk || result > NameMonitor::kResultError)
            __builtin_trap();
        if (product < 2 && (second.m_text.length() != 16 || first.m_text.length() > 16))
            __builtin_trap();
        if (product == 2 && first.m_text.length() > shown.m_main.length() + 1 + shown.m_sub.length())
            __builtin_trap();
    }
    NameMonitor::ValidateName(parsed, shown.m_category, shown.m_subCategory);
    for (uint32_t format = 0; format <= 5; ++format)
        NameMonitor::CVSMPName::GetProjectName(static_cast<Dufa::VeskSmp::EFormat>(format),
                                               parsed.GetMainName(), parsed.GetSubName(), parsed.GetAuxName(),
                                               parsed.GetRevision());
}

void Split(const wxString& name) {
    wxString main;
    wxString middle;
    wxString last;
    uint32_t format = 0;
    uint32_t revision = 0;
    SmpName_Split(name, main, middle, last, format, revision);
    S_SplitSmpName_v1_2(name, main, middle, last, format, revision);
    S_SplitSmpName_v3(name, main, last, format, revision);
    Check(name);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    Split(wxString::FromUTF8(text, size));
    Split(wxString(text, wxConvISO8859_1, size));
    return 0;
}

extern "C" void VeskFuzzSeeds(void (*add)(const uint8_t*, size_t)) {
    for (std::string_view seed :
         {"Keys_Soft_Bright v3", "Grand_Piano_Concert 2.1", "Strings_Warm 3.12", "Pad_Slow v4", "A__B_ v",
          "Bass_Finger_Round 1.", "_ v2", "Organ 2.7", "Cello_Soft_Bright v2", "Cello_Bright 3.25",
          "WWWWWWWWWWWWWWWWWW", "A_\x7F_ 9.99"})
        add(reinterpret_cast<const uint8_t*>(seed.data()), seed.size());
}
