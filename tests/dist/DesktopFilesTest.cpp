// The desktop entry and the file types shipped in dist/: the entry passes the desktop's
// own validator and opens the files of the types the type file defines, and the type file
// parses and gives each extension the program opens its type.
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <wx/init.h>
#include <wx/xml/xml.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

namespace {

const std::filesystem::path kDist = VESK_DIST_DIR;

// Runs the command; answers its exit status and what it printed, both streams together.
std::pair<int, std::string> RunCommand(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return {-1, output};
    char chunk[512];
    while (const size_t read = std::fread(chunk, 1, sizeof(chunk), pipe))
        output.append(chunk, read);
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// The value of a key of the entry's main group.
std::string EntryValue(const std::string& key) {
    std::istringstream entry(TestSupport::ReadFileBytes(kDist / "vesk-sample-editor.desktop"));
    for (std::string line; std::getline(entry, line);)
        if (line.rfind(key + "=", 0) == 0)
            return line.substr(key.size() + 1);
    return {};
}

// Every type the type file defines, with its glob patterns.
std::map<std::string, std::set<std::string>> DefinedTypes() {
    static wxInitializer toolkit;
    wxXmlDocument document;
    std::map<std::string, std::set<std::string>> types;
    if (!document.Load((kDist / "vesk-sample-editor.xml").string()))
        return types;
    EXPECT_EQ(document.GetRoot()->GetName(), "mime-info");
    EXPECT_EQ(document.GetRoot()->GetAttribute("xmlns"),
              "http://www.freedesktop.org/standards/shared-mime-info");
    for (wxXmlNode* type = document.GetRoot()->GetChildren(); type; type = type->GetNext()) {
        if (type->GetType() != wxXML_ELEMENT_NODE)
            continue;
        auto& globs = types[type->GetAttribute("type").ToStdString()];
        for (wxXmlNode* child = type->GetChildren(); child; child = child->GetNext())
            if (child->GetName() == "glob")
                globs.insert(child->GetAttribute("pattern").ToStdString());
    }
    return types;
}

TEST(DesktopFilesTest, TheDesktopEntryIsValid) {
    const auto [status, output] =
        RunCommand("desktop-file-validate '" + (kDist / "vesk-sample-editor.desktop").string() + "'");
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output, "");
    // The files a file manager hands over arrive as paths on the command line.
    EXPECT_EQ(EntryValue("Exec"), "vesk-sample-editor %F");
}

TEST(DesktopFilesTest, TheTypeFileGivesEachFileTheEditorOpensItsType) {
    const std::map<std::string, std::set<std::string>> types = DefinedTypes();
    EXPECT_EQ(types, (std::map<std::string, std::set<std::string>>{
                         {"application/x-vesk-sample-project", {"*.vsmpproj", "*.vziproj"}},
                         {"application/x-vesk-sample", {"*.vsmp", "*.vsmp3", "*.vsmp4"}}}));
    // The entry opens exactly these types.
    std::set<std::string> opened;
    std::istringstream list(EntryValue("MimeType"));
    for (std::string type; std::getline(list, type, ';');)
        opened.insert(type);
    std::set<std::string> defined;
    for (const auto& [type, globs] : types)
        defined.insert(type);
    EXPECT_EQ(opened, defined);
}

TEST(DesktopFilesTest, TheMimeDatabaseTakesTheTypeFile) {
    TestSupport::CScratchDir scratch;
    const std::filesystem::path packages = scratch.Path() / "mime" / "packages";
    std::filesystem::create_directories(packages);
    std::filesystem::copy_file(kDist / "vesk-sample-editor.xml", packages / "vesk-sample-editor.xml");
    const auto [status, output] =
        RunCommand("update-mime-database '" + (scratch.Path() / "mime").string() + "'");
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("rror"), std::string::npos) << output;
    const std::string globs = TestSupport::ReadFileBytes(scratch.Path() / "mime" / "globs2");
    for (const char* line :
         {"application/x-vesk-sample-project:*.vsmpproj", "application/x-vesk-sample-project:*.vziproj",
          "application/x-vesk-sample:*.vsmp", "application/x-vesk-sample:*.vsmp3",
          "application/x-vesk-sample:*.vsmp4"})
        EXPECT_NE(globs.find(line), std::string::npos) << line << "\n" << globs;
}

} // namespace
