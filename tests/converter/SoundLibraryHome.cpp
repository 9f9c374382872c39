/*
 * Gives the whole test program a sound library with known contents. Before the tests run, a global
 * environment points HOME at a scratch folder, puts a small catalogue there and waits until the
 * library has read it. The hash functions at the end name sounds chosen to fit that catalogue, so
 * its entries and those names have to change together.
 */
#include "tests/converter/SoundLibraryHome.h"

#include "lib/foundation/Hash.h"
#include "lib/foundation/filesystem/StdPaths.h"
#include "lib/soundlibrary/Settings.h"
#include "lib/soundlibrary/SoundLibrary.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace ConverterTest {

namespace {

// Pianos of major version 2 and samples of major version 4 play on the Korvo 4 (46).
const char* const kCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<tolvane datetime="2026-12-01 10:00">
<supported_devices>
  <piano version="1" supported_devices="10"/>
  <piano version="2" supported_devices="10,46"/>
  <sample version="3" supported_devices="10"/>
  <sample version="4" supported_devices="46"/>
</supported_devices>
<sound_libraries>
  <lib name="Grands" type="piano">
    <bank name="Concert" category="0,0">
      <instrument name="Concert Grand">
        <item version="2.10"><file url="https://h/g/Concert_Grand_lrg_2.1.vpno" size_kb="1"/></item>
        <item version="2.20"><file url="https://h/g/Concert_Grand_lrg_2.2.vpno" size_kb="1"/></item>
      </instrument>
      <instrument name="Studio Upright">
        <item version="1.40"><file url="https://h/g/Studio_Upright_lrg_1.4.vpno" size_kb="1"/></item>
      </instrument>
    </bank>
  </lib>
  <lib name="Pads" type="sample">
    <bank name="Air" category="5,0">
      <instrument name="Warm Pad">
        <item version="3.00"><file url="https://h/s/Warm Pad.vsmp" size_kb="1"/></item>
        <item version="4.00"><file url="https://h/s/Warm_Pad_4.00.vsmp4" size_kb="1"/></item>
      </instrument>
    </bank>
  </lib>
</sound_libraries>
</tolvane>)";

// The environment owns the scratch home, which therefore outlives the library destroyed in
// TearDown.
class CSoundLibraryHome : public ::testing::Environment {
public:
    // The order matters: HOME and the host are set and the catalogue is written before the library
    // is first asked for, because it loads in the background from then on.
    void SetUp() override {
        TestSupport::EnsureToolkit();
        setenv("HOME", m_home.Path().c_str(), 1);
        // A port on which nothing listens: the refresh at start-up fails at once.
        Quarn::SoundLibrary::SetCatalogueHost("127.0.0.1:1");
        const wxString userData = Quarn::FileSystem::CStdPaths::S_Get().GetFolder_UserData().GetFullPath();
        TestSupport::WriteFileBytes((userData + "/tolvane.xml").ToStdString(), kCatalogue);
        // The service reads its kept copy on its own thread; the conversions look up what it offers.
        const auto& library = Quarn::SoundLibrary::CSoundLibrary::S_Get();
        // A date that is no longer empty shows that the catalogue has been read. Without the wait,
        // a conversion could look up sounds too early and find none.
        ASSERT_TRUE(TestSupport::WaitWithoutEvents([&] { return !library.XmlDateString().empty(); }));
    }
    void TearDown() override {
        // The library goes first, while the unreachable host is still set; the default host is
        // restored after that.
        Quarn::SoundLibrary::CSoundLibrary::S_Destroy();
        Quarn::SoundLibrary::SetCatalogueHost(Quarn::SoundLibrary::kDefaultCatalogueHost);
    }

private:
    TestSupport::CScratchDir m_home;
};

// Registers during static initialisation, so no main function has to know about it. The test
// framework takes ownership of the object, and the variable exists only to run the call.
[[maybe_unused]] ::testing::Environment* const kSoundLibraryHome =
    ::testing::AddGlobalTestEnvironment(new CSoundLibraryHome);

} // namespace

// Version 2.1 has 2.2 beside it in the catalogue, and pianos of major version 2 list device 46, so
// a newer one can be found.
uint32_t SKnownSounds::GrandPiano() {
    return Dufa::Hash::Get("Concert Grand lrg 2.1");
}
uint32_t SKnownSounds::GrandPianoNewest() {
    return Dufa::Hash::Get(kGrandPianoNewest);
}
// Its one version is 1.40, and major version 1 lists device 10 but not 46.
uint32_t SKnownSounds::OtherInstrumentPiano() {
    return Dufa::Hash::Get(kOtherInstrumentPiano);
}
uint32_t SKnownSounds::MissingPiano() {
    return Dufa::Hash::Get(kMissingPiano);
}
// The older sample is hashed by its bare name, without a version, unlike the pianos.
uint32_t SKnownSounds::Sample() {
    return Dufa::Hash::Get("Warm Pad");
}
uint32_t SKnownSounds::SampleNewest() {
    return Dufa::Hash::Get(kSampleNewest);
}
uint32_t SKnownSounds::Unknown() {
    return Dufa::Hash::Get("No Such Sound 9.9");
}

} // namespace ConverterTest
