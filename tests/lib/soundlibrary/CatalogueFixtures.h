#pragma once

// Catalogue documents for the parser and query tests, and the parse of a text.

#include "lib/soundlibrary/CatalogueParser.h"

#include <wx/mstream.h>

#include <cstdio>
#include <string>

namespace SoundLibraryTest {

using namespace Quarn::SoundLibrary;

// A document whose root is "tolvane" with the given children.
inline std::string Document(const std::string& children, const std::string& date = "2024-05-01 10:00") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tolvane datetime=\"" + date + "\">" + children +
           "</tolvane>";
}

inline EParse Parse(const std::string& text, SCatalogue& model, ParseErrors& errors) {
    wxMemoryInputStream stream(text.data(), text.size());
    return ParseCatalogueStream(stream, model, errors);
}

// Two sample libraries and a piano library: supported devices for major versions 3 and
// 4, one installer and the sound manager.
inline const std::string kCatalogue = Document(R"(
<supported_devices>
  <sample version="3" supported_devices="10,11"/>
  <sample version="4" supported_devices="11"/>
  <piano version="2" supported_devices="10"/>
</supported_devices>
<sound_libraries>
  <lib name="Strings" type="sample">
    <bank name="Ensembles" category="3,1">
      <instrument name="Warm Strings" description="Lush">
        <item version="3.00"><file size_description="lrg" url="https://h/s/Warm_Strings_lrg_3.00.vsmp" size_kb="10"/></item>
        <item version="4.00"><file url="https://h/s/Warm_Strings_4.00.vsmp4" size_kb="20"/></item>
        <item version="3.10" name="Warm Strings New"><file url="https://h/s/Warm_Strings_3.10.vsmp" size_kb="30"/></item>
      </instrument>
    </bank>
    <bank name="Solo" category="3,2">
      <instrument name="Cello"><item version="4.00"><file url="https://h/s/Cello.vsmp4" size_kb="5"/></item></instrument>
    </bank>
  </lib>
  <lib name="Pads" type="sample">
    <bank name="Air" category="5,0">
      <instrument name="Air Pad"><item version="3.00"><file url="https://h/p/Air Pad.vsmp" size_kb="7"/></item></instrument>
    </bank>
  </lib>
  <lib name="Grands" type="piano">
    <bank name="Concert" category="0,0">
      <instrument name="Grand"><item version="2.00"><file url="https://h/g/Concert_Grand_2.00.vpno" size_kb="1"/></item></instrument>
    </bank>
  </lib>
</sound_libraries>
<applications>
  <apps><app name="Vesk Sound Manager" version="310" url_mac="https://h/sm.dmg" url_update_history="https://h/sm.html"/></apps>
  <instruments><instrument id="10" version="7" url_mac="https://h/i10.pkg"/></instruments>
</applications>)");

// A lean catalogue of at least the given size, with many nodes for its bytes: one library
// per sound, with short names.
inline std::string LargeCatalogue(size_t bytes, const std::string& date) {
    std::string libraries;
    for (size_t i = 0; libraries.size() < bytes; ++i) {
        const std::string n = std::to_string(i);
        libraries += R"(<lib name="L)" + n + R"(" type="sample"><bank name="B)" + n + R"(" category="1,2">)" +
                     R"(<instrument name="I)" + n + R"("><item version="3.00"><file url="https://h/s/S_)" +
                     n + R"(_3.00.vsmp" size_kb="10"/></item></instrument></bank></lib>)" + "\n";
    }
    return Document("<sound_libraries>" + libraries + "</sound_libraries>", date);
}

// A catalogue of that many sounds as the maker's server writes one: libraries of 16 banks
// of 64 instruments, each with one item and its file, with names, descriptions and
// addresses of the usual lengths, some 320 bytes and nine nodes a sound.
inline std::string RealisticCatalogue(size_t sounds, const std::string& date) {
    std::string body = "\n<sound_libraries>\n";
    body.reserve(sounds * 330);
    char sound[400];
    for (size_t i = 0; i < sounds; ++i) {
        if (i % 64 == 0 && i % 1024 != 0)
            body += "  </bank>\n";
        if (i % 1024 == 0) {
            if (i != 0)
                body += "  </bank>\n </lib>\n";
            body += " <lib name=\"Library " + std::to_string(i / 1024) + "\" type=\"sample\">\n";
        }
        if (i % 64 == 0)
            body += "  <bank name=\"Bank " + std::to_string(i / 64) + "\" category=\"3," +
                    std::to_string(i / 64 % 16) + "\">\n";
        std::snprintf(
            sound, sizeof sound,
            "   <instrument name=\"Warm Strings Ensemble %06zu\" description=\"Warm strings "
            "recorded in a concert hall, sound %06zu\">\n    <item version=\"3.12\"><file "
            "size_description=\"lrg\" url=\"https://sounds.tolvane.example/library/sample/"
            "Warm_Strings_Ensemble_%06zu_lrg_3.12.vsmp4\" size_kb=\"48213\"/></item>\n   </instrument>\n",
            i, i, i);
        body += sound;
    }
    if (sounds != 0)
        body += "  </bank>\n </lib>\n";
    return Document(body + "</sound_libraries>\n", date);
}

} // namespace SoundLibraryTest
