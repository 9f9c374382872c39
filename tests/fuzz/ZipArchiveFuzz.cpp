// Unpacks arbitrary bytes as a zip archive into a scratch folder. Besides
// crashes, it checks that nothing is ever written beside the target folder. The
// bounds are small, so small inputs reach every refusal and no input writes much.
#include "lib/foundation/zip/Archive.h"

#include "tests/lib/foundation/zip/ZipBuilder.h"

#include <wx/init.h>
#include <wx/strconv.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class CQuiet : public Quarn::Zip::IZip {
public:
    bool OnProgress(double percent) override {
        if (!(percent >= 0.0 && percent <= 100.0))
            std::abort();
        return false;
    }
};

struct SScratch {
    SScratch() {
        wxInitialize();
        // File names reach the file system as in the windowed application, whose
        // toolkit converts them as UTF-8 (odd bytes kept as octal escapes).
        static wxMBConvUTF8 fileNames(wxMBConvUTF8::MAP_INVALID_UTF8_TO_OCTAL);
        wxConvFileName = &fileNames;
        root = fs::temp_directory_path() / ("vesk-zip-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(root / "cage");
    }
    ~SScratch() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
        wxUninitialize();
    }
    fs::path root;
};

SScratch& Scratch() {
    static SScratch scratch;
    return scratch;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& root = Scratch().root;
    const fs::path archive = root / "input.zip";
    const fs::path cage = root / "cage";
    const fs::path target = cage / "out";
    {
        std::ofstream out(archive, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CQuiet progress;
    Quarn::Zip::SUnpackBounds bounds;
    bounds.maxEntries = 64;
    bounds.maxTotal = 16 << 20;
    Quarn::Zip::CArchive unzip(wxString::FromUTF8(archive.string()), progress, bounds);
    if (unzip.UnZip(wxString::FromUTF8(target.string())) == Quarn::Zip::CArchive::s_kFailed &&
        (unzip.GetErrorText().empty() || fs::exists(target)))
        std::abort(); // a refusal says why and leaves nothing behind

    // Only the target may appear inside the cage.
    for (const auto& entry : fs::directory_iterator(cage))
        if (entry.path() != target)
            std::abort();
    fs::remove_all(target);
    return 0;
}

extern "C" void VeskFuzzSeeds(void (*add)(const uint8_t*, size_t)) {
    using TestSupport::CZipBuilder;
    using TestSupport::SZipEntry;
    SZipEntry folder{"Bank/"};
    folder.unixMode = 040755;
    SZipEntry marked{"Bank/odd.txt", "odd second"};
    marked.extra = "1";
    SZipEntry link{"link", "/tmp"};
    link.unixMode = 0120777;
    const std::string seeds[] = {
        CZipBuilder().Add({"a.txt", "hello"}).Add(folder).Add(marked).Bytes(),
        CZipBuilder().Add({"Samples/Grand/take.wav", std::string(300, 'w')}).Add({"../x", "y"}).Bytes(),
        CZipBuilder().Add(link).Add({"link/x", "y"}).Bytes(),
        CZipBuilder().Bytes(),
    };
    for (const std::string& seed : seeds)
        add(reinterpret_cast<const uint8_t*>(seed.data()), seed.size());
}
