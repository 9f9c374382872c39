// The newest catalogue version of a sound for an instrument, from the hash of its name:
// the codes 0 to 3, the piano names before the sample names, the last fitting item, the
// substring search by base name, and where the extension is cut.
#include "lib/filemanager/InstrumentList.h"
#include "lib/foundation/Hash.h"
#include "tests/lib/soundlibrary/ServiceFixture.h"

namespace SoundLibraryTest {
namespace {

using Quarn::CInstrumentList;

// Device 10 takes sample version 3 and piano version 2, device 11 takes sample versions 3 and 4.
// The items of Warm Strings are out of order, so the last fitting one (3.10) differs from the
// highest (4.00) on device 11. Changing the order of items or files changes the expected answers
// below.
const std::string kVersions = Document(R"(
<supported_devices>
  <sample version="3" supported_devices="10,11"/>
  <sample version="4" supported_devices="11"/>
  <piano version="2" supported_devices="10"/>
</supported_devices>
<sound_libraries>
  <lib name="Strings" type="sample"><bank name="Ensembles" category="3,1">
    <instrument name="Warm Strings">
      <item version="3.00"><file url="https://h/s/Warm Strings lrg 3.00.vsmp" size_kb="10"/></item>
      <item version="4.00"><file url="https://h/s/Warm Strings 4.00.vsmp4" size_kb="20"/></item>
      <item version="3.10"><file url="https://h/s/Warm Strings 3.10.vsmp" size_kb="30"/><file url="https://h/s/Warm Strings sml 3.10.vsmp" size_kb="3"/></item>
    </instrument>
    <instrument name="Cello"><item version="4.00"><file url="https://h/s/Cello_4.00.vsmp4" size_kb="5"/></item></instrument>
    <instrument name="Tiny"><item version="3.00"><file url="https://h/s/T.vsmp" size_kb="1"/></item></instrument>
    <instrument name="Duo"><item version="3.00"><file url="https://h/s/Du.vsmp" size_kb="1"/></item></instrument>
  </bank></lib>
  <lib name="Grands" type="piano"><bank name="Concert" category="0,0">
    <instrument name="Grand"><item version="2.00"><file url="https://h/g/Grand_2.00.vpno" size_kb="1"/></item></instrument>
  </bank></lib>
</sound_libraries>)");

// The lookups take a hash in place of a name, so the tests hash their names with the same
// function.
uint32_t HashOf(const std::string& name) {
    return Dufa::Hash::Get(name.c_str());
}

class NewestVersionTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        // The copy is dated ahead and so counts as current; it has to be written before Start.
        WriteCopy(kVersions, 3600);
        Start();
        ASSERT_TRUE(CatalogueRead());
    }
    // Returns the name and passes the code out through the pointer, so one call gives both for
    // comparison.
    std::string Lookup(const std::string& sound, int64_t device, int* code) {
        wxString name;
        *code = m_library->GetLatestVersionOfSoundName(name, HashOf(sound), device);
        return name.ToStdString();
    }
};

TEST_F(NewestVersionTest, AnswersWithTheCodeAndTheNameOfEachCase) {
    // A hash can be turned back into a name only if the name was recorded in this list.
    // Never_Heard_Of is left out, and gets code 1.
    CInstrumentList& names = CInstrumentList::S_Get();
    for (const char* sample :
         {"Warm Strings 3.10", "Warm Strings xl 9.99", "Cello_4.00", "Violin_1.00", "T", "Du"})
        names.SniffSingleItem(CInstrumentList::kMapSampLib, sample);
    // Code 0 is a fitting version, 2 a known name the catalogue lacks (Violin), 3 a sound with no
    // version for the device: Cello is version 4, which device 10 does not take. With 2 and 3 the
    // name asked for comes back. T.vsmp, with its dot at index 1, keeps its extension; Du.vsmp,
    // with its dot at index 2, loses it.
    const struct {
        std::string sound;
        int64_t device;
        int code;
        std::string name;
    } cases[] = {
        {"Never_Heard_Of", 10, 1, ""},
        {"Warm Strings 3.10", 10, 0, "Warm Strings 3.10"},
        {"Warm Strings 3.10", 11, 0, "Warm Strings 3.10"},
        {"Warm Strings xl 9.99", 10, 0, "Warm Strings 3.10"},
        {"Cello_4.00", 11, 0, "Cello_4.00"},
        {"Cello_4.00", 10, 3, "Cello_4.00"},
        {"Violin_1.00", 10, 2, "Violin_1.00"},
        {"T", 10, 0, "T.vsmp"},
        {"Du", 10, 0, "Du"},
    };
    for (const auto& c : cases) {
        int code = -1;
        EXPECT_EQ(Lookup(c.sound, c.device, &code), c.name) << c.sound << " " << c.device;
        EXPECT_EQ(code, c.code) << c.sound << " " << c.device;
    }
}

TEST_F(NewestVersionTest, PianoNamesComeFirst) {
    CInstrumentList& names = CInstrumentList::S_Get();
    // The sample name is recorded first, so the piano's precedence cannot come from the order of
    // recording.
    names.SniffSingleItem(CInstrumentList::kMapSampLib, "Grand 2.00");
    names.SniffSingleItem(CInstrumentList::kMapPiano, "Grand 2.00");
    int code = -1;
    // As a piano sound version 2 fits device 10; as a sample sound it would not.
    EXPECT_EQ(Lookup("Grand 2.00", 10, &code), "Grand 2.00");
    EXPECT_EQ(code, 0);

    // Version 1.00 is not in the catalogue; its base name leads to Grand_2.00.vpno, whose name is
    // answered with a space for the underscore.
    names.SniffSingleItem(CInstrumentList::kMapPiano, "Grand 1.00");
    uint32_t hash = 0;
    wxString name;
    EXPECT_EQ(m_library->GetLatestVersionOfSoundHash(hash, HashOf("Grand 1.00"), 10, name), 0);
    EXPECT_EQ(name, "Grand 2.00");
    EXPECT_EQ(hash, HashOf("Grand 2.00"));
    // Piano version 2 is listed for device 10 alone, so device 11 gets code 3. The hash still held
    // that of 2.00 from the call before, which shows that this call writes the asked hash back.
    EXPECT_EQ(m_library->GetLatestVersionOfSoundHash(hash, HashOf("Grand 1.00"), 11), 3);
    EXPECT_EQ(hash, HashOf("Grand 1.00"));
    EXPECT_EQ(m_library->GetLatestVersionOfSoundName(name, wxString("Grand 1.00"), 10), 0);
    EXPECT_EQ(name, "Grand 2.00");
}

TEST_F(NewestVersionTest, FindsInstrumentsByFileName) {
    const Instrument* first = m_library->FindSoundInstrument("", false, false);
    ASSERT_NE(first, nullptr);
    // This is the first item as listed, with no regard to device or version, unlike the lookups
    // above.
    EXPECT_EQ(first->items.front().files.front().url, "https://h/s/Warm Strings lrg 3.00.vsmp");
    EXPECT_NE(m_library->FindSoundInstrument("Cello_4.00.vsmp4", true, true), nullptr);
    // Only the second argument differs from the call above, and with false the full file name with
    // its extension finds nothing.
    EXPECT_EQ(m_library->FindSoundInstrument("Cello_4.00.vsmp4", false, true), nullptr);
    // The search minds case: the file name has a capital C.
    EXPECT_EQ(m_library->FindSoundInstrument("cello", false, false), nullptr);
}

} // namespace
} // namespace SoundLibraryTest
