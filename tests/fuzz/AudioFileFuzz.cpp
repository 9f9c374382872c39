// Audio files on disk through the facade the media files, importers and analyses
// open them with: the input written once as a WAV and once as an AIFF file, so
// the reader the extension picks works on its file-backed byte store.
#include "app/audiofile/AudioFile.h"
#include "tests/fuzz/FuzzFile.h"
#include "tests/fuzz/SampleFileFuzz.h"
#include "tests/lib/foundation/riff/AudioFixtures.h"

#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <string>

using namespace AudioFixtures;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static wxInitializer toolkit;
    wxLogNull quiet;
    FuzzFile::Write(data, size);
    for (const char* extension : {".wav", ".aif"}) {
        const std::string path = FuzzFile::Path() + extension;
        if (std::rename(FuzzFile::Path().c_str(), path.c_str()) != 0)
            std::abort();
        {
            CAudioFile file(path);
            (void)file.GetKind();
            (void)file.GetBitResolution();
            FuzzSupport::ExerciseReads(file);
        }
        std::rename(path.c_str(), FuzzFile::Path().c_str());
    }
    return 0;
}

extern "C" void VeskFuzzSeeds(void (*add)(const uint8_t*, size_t)) {
    const Bytes ramp = Ramp();
    AddSeeds(add, {
                      Wave(1, 1, 44100, 16, ramp),
                      Wave(1, 2, 48000, 24, ramp),
                      Wave(3, 2, 44100, 32, ramp),
                      Wave(1, 3, 44100, 16, ramp),
                      Aiff(1, 96, 8, 44100, ramp),
                      Aiff(2, 24, 16, 48000, ramp),
                  });
}
