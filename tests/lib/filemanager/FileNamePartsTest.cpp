#include "lib/filemanager/FileNameParts.h"

#include <gtest/gtest.h>

using namespace Quarn;

TEST(FileNameParts, SplitsNameSizeVersionAndExtension) {
    struct SCase {
        const char* text;
        bool withExtension;
        const char* name;
        const char* size;
        const char* version;
        int32_t major, minor;
        const char* extension;
    };
    const SCase cases[] = {
        {"Soft Keys lrg 5.3", false, "Soft Keys", "lrg", "5.3", 5, 3, ""},
        {"Soft Keys lrg 5.3.xyz", true, "Soft Keys", "lrg", "5.3", 5, 3, "xyz"},
        {"Foo.wav", true, "Foo.wav", "", "", -1, -1, "wav"},
        {"Foo 1.2.wav", true, "Foo", "", "1.2", 1, 2, "wav"},
        {"Grand XXL 12.05", false, "Grand", "xxl", "12.05", 12, 5, ""},
        {"Name 5.3", false, "Name", "", "5.3", 5, 3, ""},
        {"5.3", false, "5.3", "", "", -1, -1, ""},
        {"A 5.3", false, "A", "", "5.3", 5, 3, ""},
        {"Strings", false, "Strings", "", "", -1, -1, ""},
        {"Strings", true, "Strings", "", "", -1, -1, ""},
        {"lib/Pads/Warm big 1.0", false, "Warm big", "", "1.0", 1, 0, ""},
        {"   ", false, "", "", "", -1, -1, ""},
        {" lrg 1.0", false, "", "lrg", "1.0", 1, 0, ""},
        {"", true, "", "", "", -1, -1, ""},
        {"Huge 99999999999.1", false, "Huge 99999999999.1", "", "", -1, -1, ""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.text);
        const FileParts parts = splitFileName(c.text, c.withExtension);
        EXPECT_EQ(parts.name, c.name);
        EXPECT_EQ(parts.size, c.size);
        EXPECT_EQ(parts.version, c.version);
        EXPECT_EQ(parts.major, c.major);
        EXPECT_EQ(parts.minor, c.minor);
        EXPECT_EQ(parts.extension, c.extension);
    }
}

TEST(FileNameParts, MinorVersionSubstitutionAndNumber) {
    EXPECT_EQ(substituteMinorVersion("Pad 2.12", 3), "Pad 2.3");
    EXPECT_EQ(substituteMinorVersion("Keys lrg 1.250", 99), "Keys lrg 1.99");
    EXPECT_EQ(substituteMinorVersion("Strings", 1), "Strings");
    EXPECT_EQ(FormatVersion(splitFileName("Pad 2.12", false)), 2012);
    EXPECT_EQ(FormatVersion(splitFileName("Pad", false)), -1);
    EXPECT_EQ(FormatVersion(splitFileName("Pad 2147484.1", false)), -1);
}
