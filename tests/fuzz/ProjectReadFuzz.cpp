// Feeds arbitrary bytes to the reader of whole project files, from disk as the
// editor opens them: the version gate, every block of the layout, the version
// rules, references between blocks and the checks of the document's invariants
// after reading. A project that reads is compared with a copy of itself, which
// walks everything that was read.
#include "app/project/Project.h"
#include "app/project/ProjectFile.h"
#include "tests/app/project/VersionedFixture.h"
#include "tests/fuzz/FuzzFile.h"

#include <cstdint>
#include <memory>
#include <string>

using namespace Project;

namespace {

// The version the file states, through the gate that decides whether it is read.
bool PassesVersionGate(const wxString& path) {
    CProjectFile file(path);
    int32_t version = 0;
    return file.OpenForReading() == EFileResult::kSuccess &&
           file.Read("RUMBEditorProject {") == EFileResult::kSuccess &&
           file.Read("m_fileFormatVersion", version) == EFileResult::kSuccess &&
           AcceptFileFormatVersion(version) == EFileResult::kSuccess;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzFile::Write(data, size);
    const wxString path = FuzzFile::Path();
    if (!PassesVersionGate(path))
        return 0;
    CProjectFile file(path);
    if (file.OpenForReading() != EFileResult::kSuccess)
        __builtin_trap(); // it opened a moment ago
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
