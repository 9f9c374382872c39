// The file cache's database as it is found on disk. Whatever the bytes, the read ends
// cleanly; a failed read keeps the entries held before it, and every entry it takes
// has a name that stays inside the cache's data folder.
#include "lib/soundlibrary/filecache/CacheDatabase.h"
#include "tests/fuzz/HostileXml.h"

#include <wx/init.h>
#include <wx/mstream.h>

#include <string_view>

using Quarn::FileManager::CCacheDatabase;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static wxInitializer s_toolkit;
    CCacheDatabase db("unused.xml");
    db.Touch("held.vsmp");
    wxMemoryInputStream stream(data, size);
    const CCacheDatabase::EResult result = db.Read(stream);
    if (result != CCacheDatabase::kOk && (db.GetCnt() != 1 || !db.DoesExist("held.vsmp")))
        __builtin_trap();
    if (db.GetCnt() > CCacheDatabase::kMaxRead + 1)
        __builtin_trap();
    wxString name;
    while (db.GetOldestEntry(name)) {
        if (name != "held.vsmp" && !Quarn::FileManager::IsCacheEntryName(name))
            __builtin_trap();
        db.Remove(name);
    }
    return 0;
}

extern "C" void VeskFuzzSeeds(void (*add)(const uint8_t*, size_t)) {
    for (std::string_view seed : {
             std::string_view("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root version=\"1\">\n"
                              "  <entry date=\"2024-05-01\" time=\"10:20:30\" name=\"a.vsmp\"/>\n"
                              "  <entry date=\"2024-05-01\" time=\"10:20:30\" name=\"a.vsmp\"/>\n"
                              "  <entry date=\"1999-12-31\" time=\"23:59:59\" name=\"../b.vpno\"/>\n"
                              "</root>\n"),
             std::string_view("<root version=\"2\"/>"),
             std::string_view("<root version=\"1.0\"><entry/></root>"),
             std::string_view("<root version=\"1\"><x date=\"x\" time=\"y\" name=\"..\"/></root>"),
         })
        add(reinterpret_cast<const uint8_t*>(seed.data()), seed.size());
    // The depth that crashed the toolkit's loader; refused within the first block.
    const std::string nested = HostileXml::Nested("<root version=\"1\">", "</root>");
    add(reinterpret_cast<const uint8_t*>(nested.data()), nested.size());
}
