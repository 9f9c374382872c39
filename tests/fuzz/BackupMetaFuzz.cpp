// Feeds the description file of an unzipped backup to the Zenta 2 bank-layout reader: any
// bytes give one of the three layouts or "corrupt", never a crash.
#include "lib/product/Zenta2.h"
#include "tests/fuzz/HostileXml.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// A scratch folder of this process, removed with its one file when the process ends.
const char* Folder() {
    static char s_folder[512];
    if (!s_folder[0]) {
        const char* tmp = std::getenv("TMPDIR");
        std::snprintf(s_folder, sizeof s_folder, "%s/vesk-fuzz-meta-XXXXXX", tmp && *tmp ? tmp : "/tmp");
        if (!mkdtemp(s_folder))
            std::abort();
        std::atexit([] {
            std::remove((std::string(s_folder) + "/meta.xml").c_str());
            rmdir(s_folder);
        });
    }
    return s_folder;
}

} // namespace

extern "C" void VeskFuzzSeeds(void (*add)(const uint8_t*, size_t)) {
    for (const char* seed :
         {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<backup file_version=\"1\" "
          "backup_format_version=\"1\" "
          "product_id=\"44\" product_version=\"84\" product_build=\"400\" product_content_version=\"0\" "
          "manager_version=\"300\" manager_build=\"12\"/>\n",
          "<backup file_version=\"1\" product_version=\"-1\"/>", "<backup", "<a><b/></a>", ""})
        add(reinterpret_cast<const uint8_t*>(seed), std::strlen(seed));
    const std::string open =
        "<backup file_version=\"1\" backup_format_version=\"1\" product_id=\"44\" product_version=\"84\" "
        "product_build=\"400\" product_content_version=\"0\" manager_version=\"300\" manager_build=\"12\">";
    // Past the bounds on depth and on nodes (the root and its attributes are nine).
    for (const std::string& seed :
         {HostileXml::Nested(open, "</backup>"), HostileXml::Empty(open, "</backup>", 56)})
        add(reinterpret_cast<const uint8_t*>(seed.data()), seed.size());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* file = std::fopen((std::string(Folder()) + "/meta.xml").c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size)
        std::abort();
    std::fclose(file);
    wxString text;
    if (Quarn::Product::S_GetArchiveSampLibLayout(wxString::FromUTF8(Folder()), text) > 3)
        __builtin_trap();
    return 0;
}
