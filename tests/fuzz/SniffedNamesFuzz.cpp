// The names file of the known sound names as it is read at start. Whatever the file
// holds, the read ends cleanly, and what is then written is a file that reads back
// without complaint. The target runs with a home folder of its own, so the user's
// names file is never touched.
#include "lib/filemanager/InstrumentList.h"
#include "tests/fuzz/FuzzFile.h"
#include "tests/fuzz/HostileXml.h"

#include <wx/filefn.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

struct SToolkitInOwnHome {
    SToolkitInOwnHome() {
        home = FuzzFile::Path() + "-home";
        std::filesystem::create_directories(home);
        wxSetEnv("HOME", home);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(FuzzFile::Path() + "-home", ignored);
        });
    }
    std::string home;
    wxInitializer toolkit;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SToolkitInOwnHome sandbox;
    FuzzFile::Write(data, size);
    Quarn::CInstrumentList& list = Quarn::CInstrumentList::S_Get();
    (void)list.ReadFromXML(FuzzFile::Path());
    const wxString written = sandbox.home + "/written.xml";
    list.WriteToXML(written);
    if (!list.ReadFromXML(written).empty())
        __builtin_trap();
    Quarn::CInstrumentList::S_Destroy();
    wxRemoveFile(Quarn::GetFileName());
    return 0;
}

extern "C" void VeskFuzzSeeds(void (*add)(const uint8_t*, size_t)) {
    for (std::string_view seed : {
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root version=\"1\">\n  <entry map=\"0\" "
             "name=\"Keys lrg 1.3\"/>\n  <entry map=\"1\" name=\"Warm Pad\"/>\n</root>\n",
             "<root version=\"1\"><entry map=\"1\" name=\"Pad 2.12\"/><entry map=\"2\" name=\"x\"/></root>",
             "<root version=\"2\"><entry map=\"0\" name=\"y\"/></root>",
             "<root version=\"1\"><e map=\"-1\" name=\"z\"/><!-- c --><entry/></root>",
         })
        add(reinterpret_cast<const uint8_t*>(seed.data()), seed.size());
    // The depth that crashed the toolkit's loader at every start, refused within the first block.
    const std::string nested = HostileXml::Nested("<root version=\"1\">", "</root>");
    add(reinterpret_cast<const uint8_t*>(nested.data()), nested.size());
}
