// The checks the import runs on a chosen file, on arbitrary bytes saved as a
// WAV and as an AIFF file: the container test of the driver, the format check
// of the audio importer, the level analyses, and the sect-chunk import into a
// project. Every message box is answered by a script. A media file the import adds
// has passed the format check, so its rate is one the editor plays.
#include "app/audiofile/AudioFile.h"
#include "app/import/AudioFileImporter.h"
#include "app/import/ImporterAudio.h"
#include "app/import/ImporterSECT.h"
#include "app/project/Project.h"
#include "tests/app/import/SectFixture.h"
#include "tests/fuzz/FuzzFile.h"
#include "tests/support/ScriptedDialogs.h"

#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <string>

namespace {

void Exercise(const wxString& path) {
    TestSupport::CScriptedDialogs dialogs;
    (void)CAudioFileImporter::GetFileType(path);
    (void)CImporterAudio::CheckFileFormat(path);

    CImporterAudio audio;
    CAudioFile file(path);
    std::vector<CAnalyzedStroke> regions;
    audio.Analyze(file, EImportMethod::Regions, regions);
    float threshold = 0.0f;
    audio.AnalyzeHyst(file, regions, threshold);
    CImporterAudio::Adjust(SImportSettings(), file, regions);

    Project::CProject project("fuzz");
    SImportSettings settings;
    settings.m_fileType = EFileType::Sect;
    settings.m_method = EImportMethod::WholeFile;
    CImporterSECT sect;
    sect.SetDefaults(settings);
    (void)sect.ImportFile(path, &project);
    for (auto media = project.Media_CBegin(); media != project.Media_CEnd(); ++media)
        if ((*media)->GetSampleRate() <= 0)
            __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static wxInitializer toolkit;
    wxLogNull quiet;
    FuzzFile::Write(data, size);
    for (const char* extension : {".wav", ".aif"}) {
        const std::string path = FuzzFile::Path() + extension;
        if (std::rename(FuzzFile::Path().c_str(), path.c_str()) != 0)
            std::abort();
        Exercise(path);
        std::rename(path.c_str(), FuzzFile::Path().c_str());
    }
    return 0;
}

extern "C" void VeskFuzzSeeds(void (*add)(const uint8_t*, size_t)) {
    using namespace SectFixture;
    using namespace AudioFixtures;
    std::string tone;
    for (int i = 0; i < 2000; ++i)
        PutLE(tone, static_cast<uint16_t>(i % 400 < 200 ? 12000 : -12000), 2);
    AddSeeds(add, {
                      Wave(44100, 64, {Data(SHeader(), {{1, 2, 3, 4, 60, 1 << 19, true}})}),
                      AudioFixtures::Wave(1, 1, 44100, 16,
                                          std::string(4000, '\0') + tone + std::string(4000, '\0')),
                      AudioFixtures::Wave(1, 4, 48000, 16, Ramp()),
                      Aiff(1, 48, 16, 44100, Ramp()),
                  });
}
