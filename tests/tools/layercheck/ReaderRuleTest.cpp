/*
 * Checks the rule that keeps the opening and parsing of files inside a list of readers. The first
 * test writes one tree with readers in ordinary program files, harmless lookalikes, listed readers
 * and code outside the program, and expects findings from the first group alone. The second
 * compares the full message of a single finding. As in the other rule tests, the sources are plain
 * text for the scanner, and the path of a file counts as much as its words.
 */
#include "tools/layercheck/ProjectRules.h"

#include "tests/support/ScratchDir.h"
#include "tests/tools/layercheck/RuleFindings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using LayerCheck::CheckUsages;
using LayerCheck::ReaderRule;
using LayerCheck::SUsage;
using TestSupport::CScratchDir;
using TestSupport::WriteFileBytes;

// Every reader of the toolkit and the standard library is found in the program's code
// outside the listed readers; writers, names and mentions are not.
TEST(ReaderRule, AReaderOutsideTheListIsFoundAndTheListedOnesPass) {
    CScratchDir tree;
    // The two stream classes differ by one letter, and each must be reported under its own full
    // name.
    WriteFileBytes(tree.Path() / "lib/io/Load.cpp", "std::ifstream in(path);\n"
                                                    "wxXmlDocument document(path);\n"
                                                    "wxFileInputStream stream(path);\n"
                                                    "wxFFileInputStream other(path, \"rb\");\n");
    // Classes that read a file as part of their construction count as readers, though nothing on
    // the line says open or read.
    WriteFileBytes(tree.Path() / "app/prefs/Prefs.cpp",
                   "wxFileConfig config(name);\nwxTextFile lines(path);\n");
    // The C calls are reported by bare name, so ::open appears as open. A picture loaded from a
    // path is a read as well, whether through the constructor of wxBitmap or through LoadFile on
    // some object.
    WriteFileBytes(tree.Path() / "Src/Panel/Open.cpp",
                   "FILE* f = fopen(p, \"rb\");\nconst int fd = ::open(p, O_RDONLY);\n"
                   "wxBitmap picture(path, wxBITMAP_TYPE_PNG);\nimage.LoadFile(path, wxBITMAP_TYPE_ANY);\n");
    // A parser is found even when it is handed a buffer and opens no file itself.
    WriteFileBytes(tree.Path() / "converter/Zip.cpp",
                   "wxZipInputStream zip(in);\nXML_Parse(parser, b, n, 1);\n");
    // Writers, other names and words in comments and texts.
    WriteFileBytes(tree.Path() / "lib/io/Save.cpp",
                   "std::ofstream out(p);\nwxFileOutputStream s(p);\nwxFileName name(p);\n"
                   "wxImage::FindHandler(wxBITMAP_TYPE_PNG);\nWire::CReqFileOpen open(this);\n"
                   "// std::ifstream in(p);\nwxLogError(\"fopen(%s)\", p);\n");
    // The listed readers, and code outside the program.
    WriteFileBytes(tree.Path() / "lib/foundation/xml/BoundedXml.cpp", "wxFileInputStream stream(path);\n");
    // This call and the wxXmlDocument below would be findings in an ordinary program file; the
    // paths of the listed readers let them pass.
    WriteFileBytes(tree.Path() / "app/core/SettingsReader.cpp", "open(path, O_RDONLY | O_NONBLOCK);\n");
    WriteFileBytes(tree.Path() / "app/controls/EmbeddedLayouts.cpp", "auto doc = new wxXmlDocument;\n");
    // The same line is a finding in lib/io/Load.cpp; the folders tests and tools are not held to
    // the rule.
    WriteFileBytes(tree.Path() / "tests/io/LoadTest.cpp", "std::ifstream in(path);\n");
    WriteFileBytes(tree.Path() / "tools/peer/Peer.cpp", "FILE* f = fopen(p, \"rb\");\n");
    // Save.cpp is absent although it comes close: its variable named open is followed by a
    // parenthesis just like the call, wxBITMAP_TYPE_PNG begins like wxBitmap but for its capitals,
    // and ifstream and fopen stand only in a comment and a string. The list is sorted by path and
    // line, with Src before the folders in small letters.
    EXPECT_EQ(LayerCheckTest::RuleFindings(tree, ReaderRule()), (std::vector<std::string>{
                                                                    "Src/Panel/Open.cpp:1: fopen",
                                                                    "Src/Panel/Open.cpp:2: open",
                                                                    "Src/Panel/Open.cpp:3: wxBitmap",
                                                                    "Src/Panel/Open.cpp:4: LoadFile",
                                                                    "app/prefs/Prefs.cpp:1: wxFileConfig",
                                                                    "app/prefs/Prefs.cpp:2: wxTextFile",
                                                                    "converter/Zip.cpp:1: wxZipInputStream",
                                                                    "converter/Zip.cpp:2: XML_Parse",
                                                                    "lib/io/Load.cpp:1: std::ifstream",
                                                                    "lib/io/Load.cpp:2: wxXmlDocument",
                                                                    "lib/io/Load.cpp:3: wxFileInputStream",
                                                                    "lib/io/Load.cpp:4: wxFFileInputStream",
                                                                }));
}

// Each finding says which rule it breaks and where the readers are listed.
TEST(ReaderRule, AFindingNamesTheRuleAndTheList) {
    CScratchDir tree;
    WriteFileBytes(tree.Path() / "app/Main.cpp", "std::ifstream in(path);\n");
    const std::vector<SUsage> found = CheckUsages(tree.Path(), {ReaderRule()});
    // The message below is read from the first element, so an empty result has to end the test
    // here.
    ASSERT_EQ(found.size(), 1u);
    // Place, word and explanation are compared as one text; moving the list of readers to another
    // file changes this expectation too.
    EXPECT_EQ(
        LayerCheck::Describe(found[0]),
        "app/Main.cpp:1: std::ifstream breaks the reader rule: a file a user, the instrument or a server "
        "can change is read only by the bounded readers listed in tools/layercheck/ReaderRule.cpp");
}
