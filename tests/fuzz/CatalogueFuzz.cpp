// The sound library's catalogue document as it comes from the server. Whatever the bytes,
// the parse ends cleanly: a document that is not a catalogue leaves the model it was given
// as it was, with "Bad XML format" for a wrong root and nothing for bytes that are not
// XML; a catalogue replaces the model and lists what was wrong with it.
#include "lib/soundlibrary/CatalogueParser.h"
#include "lib/soundlibrary/Settings.h"
#include "tests/fuzz/HostileXml.h"

#include <wx/init.h>
#include <wx/mstream.h>

#include <string>
#include <string_view>

namespace {

using namespace Quarn::SoundLibrary;

// The catalogue's bound scaled down (its nodes follow: one for every 32 bytes), so that
// documents past it stay small enough to replay thousands of times.
constexpr int64_t kByteLimit = 256 << 10;

const char kSeed[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<tolvane datetime="2024-05-01">
<supported_devices><sample version="3" supported_devices="10,11"/><piano version="2" supported_devices="10"/></supported_devices>
<sound_libraries><lib name="Strings" type="sample"><bank name="Ensembles" category="3,1">
<instrument name="Warm" description="Lush"><item version="3.00" name="W"><file size_description="lrg" url="https://h/s/W_3.00.vsmp" size_kb="10"/></item></instrument>
</bank><bank name="Bad" category="1,,2"/></lib></sound_libraries>
<applications><apps><app name="Vesk Sound Manager" version="310" url_mac="m"/></apps>
<instruments><instrument id="10" version="7"/></instruments></applications>
</tolvane>)";

std::string Summary(const SCatalogue& model) {
    std::string summary = model.date.ToStdString() + "|" + std::to_string(model.supportedDevices.size()) +
                          "|" + std::to_string(model.latestApplication.version) + "|" +
                          std::to_string(model.installers.size());
    for (const Library& library : model.libraries)
        summary.append("|")
            .append(library.name.ToStdString())
            .append(":")
            .append(std::to_string(library.banks.size()));
    return summary;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static wxInitializer s_toolkit;
    static const bool s_bounded = (SetCatalogueByteLimit(kByteLimit), true);
    (void)s_bounded;
    static const SCatalogue s_previous = [] {
        SCatalogue model;
        ParseErrors errors;
        wxMemoryInputStream stream(kSeed, sizeof(kSeed) - 1);
        ParseCatalogueStream(stream, model, errors);
        return model;
    }();
    SCatalogue model = s_previous;
    ParseErrors errors;
    wxMemoryInputStream stream(data, size);
    const EParse result = ParseCatalogueStream(stream, model, errors);
    if (result != EParse::kParsed && Summary(model) != Summary(s_previous))
        __builtin_trap();
    if (result == EParse::kUnreadable && !errors.empty())
        __builtin_trap();
    if (result == EParse::kBadRoot && (errors.size() != 1 || errors[0] != "Bad XML format"))
        __builtin_trap();
    return 0;
}

extern "C" void VeskFuzzSeeds(void (*add)(const uint8_t*, size_t)) {
    for (std::string_view seed : {
             std::string_view(kSeed, sizeof(kSeed) - 1),
             std::string_view("<tolvane/>"),
             std::string_view(
                 "<tolvane><sound_libraries><lib><bank category=\"70000,5\"><instrument><item "
                 "version=\"1\"><file url=\"u\" size_kb=\"99999999999999999\"/></item></instrument>"
                 "</bank></lib></sound_libraries></tolvane>"),
             std::string_view("<other><sound_libraries/></other>"),
         })
        add(reinterpret_cast<const uint8_t*>(seed.data()), seed.size());
    // The documents that crashed or stalled the toolkit's loader, in forms small enough to
    // replay thousands of times and past the reader's bounds all the same.
    using namespace HostileXml;
    for (const std::string& seed : {
             Nested("<tolvane><sound_libraries>", "</sound_libraries></tolvane>", 20000),
             "<tolvane>" + Attributes("sound_libraries", 3000) + "</tolvane>",
             "<tolvane datetime=\"d\"><sound_libraries name=\"" + std::string((64 << 10) + 1, 'B') +
                 "\"/></tolvane>",
             EntityExpansion("tolvane", 2000),
             "<tolvane datetime=\"d\">" + Lines(40000) + "</tolvane>",
             Empty("<tolvane><sound_libraries>", "</sound_libraries></tolvane>", kByteLimit / 32),
         })
        add(reinterpret_cast<const uint8_t*>(seed.data()), seed.size());
}
