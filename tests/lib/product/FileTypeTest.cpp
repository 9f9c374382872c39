/*
 * Checks how files are matched against specs. A CFileSpec ties an extension and a type to a
 * version window, and a CFileSpecList holds clones of such specs, with the first one added serving
 * as the fallback. The tests go from single specs to list lookups, then to ownership of the stored
 * clones, and finally to the packing of version digits in Dufa::Zezud.
 */
#include "lib/product/FileType.h"
#include "lib/foundation/Zezud.h"

#include <gtest/gtest.h>

using namespace Quarn::Product;
using Quarn::FileSystem::CFileExtension;
using Quarn::FileSystem::CFileType;

namespace {

const CFileType kVsmp(wxString("vsmp"));
const CFileType kAll = CFileType::S_GetAllTypes();
const CFileExtension kAllExt = CFileExtension::S_GetAllExtensions();

// A list of a third-generation spec followed by a fourth-generation one.
CFileSpecList SampleSpecs() {
    // Both specs share one type and their windows meet without overlapping, so the version alone
    // picks between them; where no version decides, the first one added wins.
    CFileSpecList list;
    list.Add(CFileSpec(CFileExtension("vsmp3"), kVsmp, 300, 399, "3.x"));
    list.Add(CFileSpec(CFileExtension("vsmp4"), kVsmp, 400, 499, "4.x"));
    return list;
}

} // namespace

// Both bounds are inclusive. kUnknownVersion as a bound means no limit on that side, but as the
// version asked about it is refused by the bounded CFileSpec and accepted by CFileSpecSampLib.
TEST(FileSpec, VersionWindows) {
    const CFileSpec plain(CFileExtension("vsmp"), kVsmp, 0, 199, "1.x");
    const CFileSpecSampLib sampLib(CFileExtension("vsmp"), kVsmp, 0, 199, "1.x");
    const CFileSpec open(CFileExtension("vsp"), CFileType(wxString("vsp")));
    const CFileSpec noLowerBound(CFileExtension("vsp"), CFileType(wxString("vsp")), kUnknownVersion, 50, "");
    struct Case {
        const CFileSpec& spec;
        uint32_t version;
        bool ok;
    };
    const Case cases[] = {
        {plain, 0, true},
        {plain, 199, true},
        {plain, 200, false},
        {plain, kUnknownVersion, false},
        {sampLib, kUnknownVersion, true},
        {sampLib, 200, false},
        {open, 0, true},
        {open, kUnknownVersion, true},
        {noLowerBound, 0, true},
        {noLowerBound, 50, true},
        {noLowerBound, 51, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.spec.IsVerOk(c.version), c.ok) << c.spec.GetExt().GetString() << " " << c.version;
    // A clone keeps its class.
    EXPECT_TRUE(sampLib.Clone()->IsVerOk(kUnknownVersion));
}

TEST(FileSpec, ConstructorsAndWildcardsOnTheAskingSide) {
    const CFileSpec fromType(kVsmp);
    EXPECT_EQ(fromType.GetExt().GetString(), "vsmp");
    EXPECT_EQ(fromType.GetVersionMin(), kUnknownVersion);
    EXPECT_EQ(fromType.GetVersionMax(), kUnknownVersion);
    EXPECT_TRUE(fromType.IsExtOk(kAllExt));
    EXPECT_TRUE(fromType.IsTypeOk(kAll));

    // The wildcard works in the question and not in the spec: a spec built from the wildcards does
    // not match vsmp, though it does match the wildcard extension itself.
    const CFileSpec everything(kAllExt, kAll);
    EXPECT_FALSE(everything.IsExtOk(CFileExtension("vsmp")));
    EXPECT_FALSE(everything.IsTypeOk(kVsmp));
    EXPECT_TRUE(everything.IsExtOk(kAllExt));

    EXPECT_TRUE(CFileSpec(CFileExtension("VSMP3"), kVsmp).Equals(CFileSpec(CFileExtension("vsmp3"), kVsmp)));
    EXPECT_FALSE(CFileSpec(CFileExtension("vsmp3"), kVsmp).Equals(CFileSpec(CFileExtension("vsmp4"), kVsmp)));
}

// Extensions compare without regard to case but types do not, so VSMP3 is found while type VSMP is
// not. An empty list still answers 0 to the wildcard extension, although it refuses a concrete
// one.
TEST(FileSpecList, SupportAnswers) {
    const CFileSpecList specs = SampleSpecs();
    const CFileSpecList empty;
    struct Case {
        const CFileSpecList& list;
        const char* ext;
        uint32_t expected;
    };
    for (const Case& c : std::initializer_list<Case>{{specs, "vsmp3", 0},
                                                     {specs, "VSMP3", 0},
                                                     {specs, "vsmp", 1},
                                                     {specs, "*", 0},
                                                     {empty, "vsmp3", 1},
                                                     {empty, "*", 0}})
        EXPECT_EQ(c.list.GetSupported(CFileExtension(c.ext)), c.expected) << c.ext;

    EXPECT_EQ(specs.GetSupported(kVsmp), CFileSpecList::kSupported);
    EXPECT_EQ(specs.GetSupported(CFileType(wxString("VSMP"))), CFileSpecList::kTypeNotSupported);
    EXPECT_EQ(specs.GetSupported(kAll), CFileSpecList::kSupported);
    EXPECT_EQ(empty.GetSupported(kVsmp), CFileSpecList::kTypeNotSupported);

    struct VersionCase {
        const CFileSpecList& list;
        CFileType type;
        uint32_t version;
        uint32_t expected;
    };
    // The type is tested before the version: 2 means that no spec has the type, 3 that the type is
    // known but no window takes the version. With the wildcard type a match in either window is
    // enough, so 450 passes, while 299, one below the first window, gives 3.
    for (const VersionCase& c :
         std::initializer_list<VersionCase>{{specs, kVsmp, 350, 0},
                                            {specs, kVsmp, 450, 0},
                                            {specs, kVsmp, 500, 3},
                                            {specs, kVsmp, kUnknownVersion, 3},
                                            {specs, kAll, 450, 0},
                                            {specs, kAll, 299, 3},
                                            {specs, CFileType(wxString("vpno")), 450, 2},
                                            {empty, kVsmp, 450, 2}})
        EXPECT_EQ(c.list.GetSupported(c.type, c.version), c.expected)
            << c.type.GetString() << " " << c.version;
}

TEST(FileSpecList, FileSpecAndCreateExtension) {
    const CFileSpecList specs = SampleSpecs();
    EXPECT_EQ(specs.GetFileSpec(kVsmp).GetVersionInfo(), "3.x");
    EXPECT_EQ(specs.GetFileSpec(kAll).GetExt().GetString(), "vsmp3");
    // An unknown type yields a placeholder spec and not an error, and that placeholder accepts
    // version 12345. IsVerOk on it therefore says nothing about support; GetSupported does.
    const CFileSpec& missing = specs.GetFileSpec(CFileType(wxString("vpno")));
    EXPECT_EQ(missing.GetExt().GetString(), "xxxx");
    EXPECT_EQ(missing.GetType().GetString(), "xxxx");
    EXPECT_TRUE(missing.IsVerOk(12345));

    struct Case {
        const CFileSpecList& list;
        CFileType type;
        uint32_t version;
        const char* ext;
    };
    const CFileSpecList empty;
    // Without a match the first spec's extension is the fallback: 500 lies above both windows and
    // gives vsmp3, as does a type the list lacks. An empty list gives the text none.
    for (const Case& c : std::initializer_list<Case>{{specs, kVsmp, 350, "vsmp3"},
                                                     {specs, kVsmp, 450, "vsmp4"},
                                                     {specs, kVsmp, 500, "vsmp3"},
                                                     {specs, kAll, 450, "vsmp4"},
                                                     {specs, CFileType(wxString("vpno")), 450, "vsmp3"},
                                                     {empty, kVsmp, 350, "none"}})
        EXPECT_EQ(c.list.GetCreateFileExtension(c.type, c.version).GetString(), c.ext) << c.version;
}

TEST(FileSpecList, AddStoresACloneAndCopiesAreIndependent) {
    CFileSpecList specs;
    {
        // The spec dies at the end of this block, so the list must own a clone, and the copy taken
        // below must in turn outlive Clear on its source.
        const CFileSpecSampLib spec(CFileExtension("vsmp"), kVsmp, 0, 299, "1.x or 2.x");
        specs.Add(spec);
    }
    CFileSpecList copy = specs;
    specs.Clear();
    ASSERT_EQ(copy.GetCnt(), 1u);
    EXPECT_TRUE(copy[0].IsVerOk(kUnknownVersion));
    // Remove disregards extension case and the version window: the entry with 0 to 299 is found by
    // a spec that has no bounds. The second call finds nothing left.
    EXPECT_TRUE(copy.Remove(CFileSpec(CFileExtension("VSMP"), kVsmp)));
    EXPECT_FALSE(copy.Remove(CFileSpec(CFileExtension("vsmp"), kVsmp)));
}

TEST(ZezudVersions, FormatCodesAndDigitPacking) {
    struct Case {
        uint32_t code;
        bool known;
        uint32_t generation;
    };
    for (const Case& c :
         {Case{440, true, 4}, Case{450, true, 5}, Case{464, true, 6}, Case{451, false, 0xFFFF}}) {
        // An unknown code still writes the output, replacing this 0 with 0xFFFF while GetFormat
        // returns false.
        uint32_t generation = 0;
        EXPECT_EQ(Dufa::Zezud::GetFormat(c.code, &generation), c.known) << c.code;
        EXPECT_EQ(generation, c.generation) << c.code;
    }
    // Decimal digits become hex digits, three at most: 464 gives 0x464, and 1234 loses its
    // thousands digit to give 0x234.
    EXPECT_EQ(Dufa::Zezud::BCD2Version(464), 0x464u);
    EXPECT_EQ(Dufa::Zezud::BCD2Version(1234), 0x234u);
    EXPECT_EQ(Dufa::Zezud::BCD2Version(7), 0x007u);
    EXPECT_EQ(Dufa::Zezud::Version2BCD(0x464), 464u);
    EXPECT_EQ(Dufa::Zezud::Version2BCD(Dufa::Zezud::BCD2Version(450)), 450u);
}
