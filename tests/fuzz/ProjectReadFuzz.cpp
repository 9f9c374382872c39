// Feeds arbitrary bytes to the reader of whole project files: every block of
// the layout, the version rules, references between blocks and the checks of
// the document's invariants after reading. A project that reads is compared
// with a copy of itself, which walks everything that was read.
#include "app/project/Project.h"
#include "app/project/ProjectFile.h"
#include "tests/app/project/VersionedFixture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

using namespace Project;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CProjectFile file("fuzz.vsmpproj");
    if (file.OpenFromBytes(std::string_view(reinterpret_cast<const char*>(data), size)) !=
        EFileResult::kSuccess)
        return 0;
    CProject project("fuzz");
    if (project.ReadFrom(file) != EFileResult::kSuccess)
        return 0;
    const std::unique_ptr<CProject> copy(project.Clone());
    if (!project.GetDiff(*copy).IsEmpty())
        __builtin_trap();
    return 0;
}

extern "C" void VeskFuzzSeeds(void (*add)(const uint8_t*, size_t)) {
    // A file of the current version and one that names zones by root key
    // and holds the style block, each with two zones.
    for (int32_t version : {54, 24}) {
        TestSupport::SFixture fixture;
        fixture.version = version;
        fixture.zones = {TestSupport::SFixtureZone{130, 60, {1, 2}}, TestSupport::SFixtureZone{131, 48, {3}}};
        const std::string text = TestSupport::FixtureText(fixture);
        add(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    }
}
