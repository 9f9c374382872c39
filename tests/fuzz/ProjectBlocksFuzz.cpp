// Feeds arbitrary bytes to the readers of the document's blocks as a project
// file holds them: a media file, common zone blocks with their strokes, and
// the instrument with its preset, program, style, zone, stroke, media and note
// blocks, which name objects read before. Then the document is sorted and the
// focus moved over what was read.
#include "app/project/Project.h"
#include "app/project/ProjectFile.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>

using namespace Project;

namespace {

// Reads a version, one media file, a counted list of zones and the instrument, then runs the
// sorting, id search and focus changes on whatever was read, even when reading stopped partway.
// The writer lays down the same sequence in the same order to make the seeds, so a change to one
// side needs the same change to the other.
constexpr uint32_t kMaxZones = 32;

EFileResult ReadDocument(CProject& project, CProjectFile& file) {
    int32_t version = 0;
    EFileResult result = file.Read("m_fileFormatVersion", version);
    if (result != EFileResult::kSuccess)
        return result;
    // The version has to be handed over before the first block is read, or the media file would be
    // read under whatever version the file object started with.
    file.SetFileFormatVersion(version);
    auto media = std::make_unique<CMediaFile>();
    result = media->ReadFrom(file);
    // Appended even when its read failed, so the later steps still find a media file in the
    // document; the failure stays in result and stops the zones and the instrument.
    project.Media_Append(std::move(media));
    uint32_t zones = 0;
    if (result == EFileResult::kSuccess)
        result = file.Read("m_zones.size", zones);
    // The count comes from the input, so the loop is capped: a stated count of 1000 ends at i =
    // 32, and the instrument is then read from where the last of those zones ended.
    for (uint32_t i = 0; i < zones && i < kMaxZones && result == EFileResult::kSuccess; ++i) {
        int32_t id = 0;
        result = file.Read("common_zone {");
        if (result == EFileResult::kSuccess)
            result = file.Read("m_zoneId", id);
        if (result != EFileResult::kSuccess)
            break;
        // The zone joins the project before its body is read, so one whose body fails halfway
        // stays in the document and goes through the sorting. A zone without a readable id is not
        // created at all.
        CZone& zone = project.Zone_Append(std::make_unique<CZone>());
        zone.SetId(id);
        result = zone.ReadFrom(file);
        if (result == EFileResult::kSuccess)
            result = file.Read("}");
    }
    return result == EFileResult::kSuccess ? project.Inst_Get().ReadFrom(project, file) : result;
}

// The project must hold a media file, because the first one is dereferenced; the seed maker
// appends one before it calls this.
EFileResult WriteDocument(const CProject& project, CProjectFile& file) {
    EFileResult result = file.Write("m_fileFormatVersion", int32_t{kVersionCurrent});
    if (result == EFileResult::kSuccess)
        result = (*project.Media_CBegin())->WriteTo(file);
    if (result == EFileResult::kSuccess)
        result = file.Write("m_zones.size", static_cast<uint32_t>(project.Zone_Cnt()));
    for (auto zone = project.Zone_CBegin(); zone != project.Zone_CEnd() && result == EFileResult::kSuccess;
         ++zone) {
        file.Write("common_zone {");
        file.Write("m_zoneId", (*zone)->GetId());
        result = (*zone)->WriteTo(file);
        if (result == EFileResult::kSuccess)
            result = file.Write("}");
    }
    return result == EFileResult::kSuccess ? project.Inst_Get().WriteTo(project, file) : result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CProjectFile file("fuzz.vsmpproj");
    if (file.OpenFromBytes(std::string_view(reinterpret_cast<const char*>(data), size)) !=
        EFileResult::kSuccess)
        return 0;
    CProject project("fuzz");
    ReadDocument(project, file);
    project.SortDocument();
    project.FindMaxIds();
    project.Focus().SetNote(60);
    project.Focus().SetMedia(1);
    project.Focus().Selection_AddRange(CFocus::kZones, {129, 130}, CFocus::kRecurse);
    project.Focus().Selection_Sort(true);
    return 0;
}

extern "C" void VeskFuzzSeeds(void (*add)(const uint8_t*, size_t)) {
    // A small document as the writers lay it down: one media file, a zone with two strokes.
    CProject project("seed");
    auto media = std::make_unique<CMediaFile>("take.wav", 44100);
    media->SetId(1);
    project.Media_Append(std::move(media));
    for (int32_t root : {60}) {
        auto zone = std::make_unique<CZone>(root);
        zone->SetId(project.Zone_GetNextId());
        for (int take = 0; take < 2; ++take) {
            CStroke stroke(project.Stroke_GetNextId());
            // Refers to the media file by the id 1 set on it above, so the reference resolves when
            // the seed is read.
            stroke.Set(EParamStroke::m_fileID, SValue(1));
            stroke.Set(EParamStroke::m_strength, SValue(take * 40));
            zone->Stroke_Add(stroke);
        }
        project.Zone_Append(std::move(zone));
    }
    // A few notes keep the seed short.
    CInstrument& inst = project.Inst_Get();
    inst.Dispose();
    inst.Set(EParamGlobal::m_macroSpinCtrlVal_2, SValue(0.0));

    // The process id in the name keeps fuzzers running side by side from writing over each other's
    // seed file.
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("vesk-fuzz-seed-" + std::to_string(::getpid()) + ".vsmpproj");
    CProjectFile file(path.string());
    if (file.OpenForWriting(true) == EFileResult::kSuccess &&
        WriteDocument(project, file) == EFileResult::kSuccess && file.Close() == EFileResult::kSuccess) {
        std::ifstream in(path, std::ios::binary);
        const std::string seed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        add(reinterpret_cast<const uint8_t*>(seed.data()), seed.size());
        std::string old = seed;
        // The literal has to match the version WriteDocument writes: without a match find returns
        // npos and replace throws std::out_of_range. Both texts are four characters long, so the
        // rest of the seed keeps its place.
        old.replace(old.find("= 54"), 4, "= 24");
        add(reinterpret_cast<const uint8_t*>(old.data()), old.size());
    }
    std::filesystem::remove(path);
}
