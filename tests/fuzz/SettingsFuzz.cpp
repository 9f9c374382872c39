// The settings file as the application reads it at start: the bounded read (a refused file
// moved aside), tidied of the damage the store cannot take, the store's own parser, the preferences with the
// fix-up of folders that are gone, the recent projects and the main window's placement, then everything
// written back. The target runs with a home folder of its own, so the fix-up never touches the user's
// folders.
#include "app/core/Registry.h"
#include "app/core/SettingsStore.h"
#include "app/core/WindowPlacement.h"
#include "tests/fuzz/FuzzFile.h"

#include <wx/docview.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>

namespace {

struct SToolkitInOwnHome {
    SToolkitInOwnHome() {
        home = FuzzFile::Path() + "-home";
        std::filesystem::create_directories(home);
        wxSetEnv("HOME", home);
        wxSetEnv("XDG_CONFIG_HOME", home + "/.config");
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(FuzzFile::Path() + "-home", ignored);
        });
    }
    std::string home;
    wxInitializer toolkit;
};

std::optional<wxRect> OneDisplay(const wxPoint& pos) {
    const wxRect display(0, 0, 1920, 1080);
    return display.Contains(pos) ? std::optional<wxRect>(display) : std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SToolkitInOwnHome sandbox;
    FuzzFile::Write(data, size);
    const std::unique_ptr<Quarn::Settings::CSettingsStore> store =
        Quarn::Settings::OpenSettingsStore(FuzzFile::Path());
    // A refused input was moved aside; one such file at a time keeps the runs alike.
    std::remove((FuzzFile::Path() + ".damaged").c_str());
    wxFileConfig& config = *store;
    {
        CRegistry registry(config);
        wxFileHistory history;
        registry.LoadFileHistory(&history);
        for (size_t i = 0; i < history.GetCount(); ++i)
            (void)history.GetHistoryFile(i);
        registry.SaveFileHistory(&history);
    }
    const Quarn::CWindowPlacement placement(config, Quarn::SWindowDefaults(), &OneDisplay);
    wxPoint pos;
    wxSize extent;
    bool maximized = false;
    (void)placement.IsWindowStateValid();
    placement.LoadWindowState(pos, extent, &maximized);
    placement.SaveWindowState(pos, extent, maximized);
    return 0;
}

extern "C" void VeskFuzzSeeds(void (*add)(const uint8_t*, size_t)) {
    for (
        std::string_view seed : {
            "[Global]\nWorkingDir=/tmp\nMediaFilesDir=$HOME/media\nProjectFileDir=${HOME}/p\nAudioLevel=0.5\n"
            "ToolTipEnable=1\nPlayKbdEnable=0\nOutputCodec=3\nDefaultProjectDir=/nonexistent/x\n"
            "ConsolidateAtSave=1\nRecordTrig=1\nRecordCountIn=2147483648\nRecordThreshold=-1e400\n"
            "InputMono=yes\nCreateProjectFolder=0\n[FileHistory]\nfile1=/p/one.vsmpproj\n"
            "file2=relative.vsmpproj\nfile9=x\n[Window]\nIsMaximized=1\nPosX=100\nPosY=-5\nSizeX=99999\n"
            "SizeY=20\n",
            "; comment\n[Window]\nPosX=2000\nPosY=1\nSizeX=1\nSizeY=1\n[Global/Sub]\nkey\\=odd=\"quoted \\\" "
            "value\"\n[\nWorkingDir=%HOME%\n",
        })
        add(reinterpret_cast<const uint8_t*>(seed.data()), seed.size());
    // One heading 150 000 groups deep (300 kB): the store took 41 s over it and overflowed
    // the stack freeing its groups.
    std::string deep = "[Global]\nWorkingDir=/tmp\n[";
    for (int i = 0; i < 150000; ++i)
        deep += "a/";
    deep += "]\nx=1\n";
    add(reinterpret_cast<const uint8_t*>(deep.data()), deep.size());
    // 200 000 bytes 1 to 255 from a fixed seed: within every bound of size and lines, but
    // lines the store's own parser complained of, with assertions, at every start.
    std::mt19937 random(107);
    std::uniform_int_distribution<int> byte(1, 255);
    std::string noise(200000, '\0');
    for (char& c : noise)
        c = static_cast<char>(byte(random));
    add(reinterpret_cast<const uint8_t*>(noise.data()), noise.size());
}
