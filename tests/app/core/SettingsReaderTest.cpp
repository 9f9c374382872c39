/*
 * Tests the gate a settings file passes before it is used. CheckSettingsText judges a text and
 * returns the reason for refusing it, empty when it is accepted; ReadSettingsFile applies such
 * bounds to a file on disk and hands back either its text or a reason. The texts are built from
 * the SLimits defaults while the expected messages spell the numbers out, so changing a default
 * means changing the messages here too.
 */
#include "app/core/SettingsReader.h"

#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

using Quarn::Settings::CheckSettingsText;
using Quarn::Settings::ReadSettingsFile;
using Quarn::Settings::SLimits;

namespace {

std::string Repeated(const std::string& piece, size_t count) {
    std::string text;
    text.reserve(piece.size() * count);
    for (size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

// A heading that many groups deep.
std::string Heading(size_t depth) {
    // Heading(3) gives "[a/a/a/]": three steps, with the closing slash opening no fourth group, so
    // a heading of exactly maxDepth steps is accepted.
    return "[" + Repeated("a/", depth) + "]\n";
}

struct SBoundCase {
    const char* what;
    std::string text;
    const char* refusal; // empty when the text is taken
};

} // namespace

TEST(SettingsReader, EachBoundIsKeptAndTheFirstPastItRefusedWithItsReason) {
    const SLimits limits;
    // 2 + 125 + 1 = 128 bytes, so 1048576 bytes take 8192 such lines. That stays below the 10000
    // line bound, and the byte bound alone decides.
    const std::string line128 = "k=" + std::string(125, 'x') + "\n";
    // Rows come mostly in pairs, one at a bound and one just past it. For a line, "k=" and 16382
    // more bytes make 16384, with the line ending not counted. For group steps, 256 headings of 16
    // make 4096 even though they repeat the same groups, and one more "[a]" is refused. The NUL
    // row passes its length, 9, because a plain C string would end at the NUL.
    const SBoundCase cases[] = {
        {"the program's own file", "[Global]\nWorkingDir=/w\n[Audio/In]\nDevice=1\n", ""},
        {"empty file", "", ""},
        {"bytes at the bound", Repeated(line128, limits.maxBytes / line128.size()), ""},
        {"bytes past the bound", Repeated(line128, limits.maxBytes / line128.size()) + "x",
         "the file is larger than 1048576 bytes"},
        {"lines at the bound", Repeated("k=1\n", limits.maxLines), ""},
        {"lines past the bound", Repeated("k=1\n", limits.maxLines) + "k=1",
         "the file has more than 10000 lines"},
        {"blank lines past the bound", Repeated("\r\n", limits.maxLines + 1),
         "the file has more than 10000 lines"},
        {"line at the bound", "[G]\nk=" + std::string(limits.maxLineBytes - 2, 'v') + "\r\n", ""},
        {"line past the bound", "[G]\nk=" + std::string(limits.maxLineBytes - 1, 'v') + "\n",
         "line 2 is longer than 16384 bytes"},
        {"heading at the depth bound", Heading(limits.maxDepth), ""},
        {"heading past the depth bound", "[G]\n" + Heading(limits.maxDepth + 1),
         "the group heading on line 2 is nested more than 16 deep"},
        {"escaped steps count", "[" + Repeated("a\\/", limits.maxDepth) + "b]\n",
         "the group heading on line 1 is nested more than 16 deep"},
        {"steps taken back do not count", "[" + Repeated("a/../", 2000) + "a]\n", ""},
        {"a NUL byte", std::string("[G]\nk=\0v\n", 9), "the file holds a NUL byte, which no text file does"},
        {"group steps at the bound",
         Repeated(Heading(limits.maxDepth), limits.maxGroupSteps / limits.maxDepth), ""},
        {"group steps past the bound",
         Repeated(Heading(limits.maxDepth), limits.maxGroupSteps / limits.maxDepth) + "[a]\n",
         "the group headings open more than 4096 groups"},
        {"comments, blanks and entries of every form",
         "; c\n  # c\n\t\n[G] ; c\n [G\\]] \t# c\nk = v\n  k\\=x=\n=nameless\nk=\n", ""},
        {"a line that is no entry", "[G]\nk=1\nno equals\n",
         "line 3 is neither a blank, a comment, a group heading nor an entry"},
        {"a heading without its end", "[G\nk=1\n",
         "line 1 is neither a blank, a comment, a group heading nor an entry"},
        {"a heading with an escaped end only", "[G\\]\n",
         "line 1 is neither a blank, a comment, a group heading nor an entry"},
        {"words after a heading", "[G] x\n",
         "line 1 is neither a blank, a comment, a group heading nor an entry"},
        {"an escape at the end of a name", "k\\\n",
         "line 1 is neither a blank, a comment, a group heading nor an entry"},
    };
    // The checks do not stop at a failure, so one run reports all the rows that differ, each by
    // its name.
    for (const SBoundCase& c : cases)
        EXPECT_EQ(CheckSettingsText(c.text, limits), c.refusal) << c.what;
}

TEST(SettingsReader, AFileIsReadWholeOrRefusedWithItsReason) {
    TestSupport::CScratchDir scratch;
    // Both outputs start filled, to prove that a missing file clears them and does not just leave
    // them alone.
    std::string text = "stale";
    wxString refusal = "stale";
    EXPECT_TRUE(ReadSettingsFile(scratch / "none.conf", text, refusal)) << "no file: the defaults";
    EXPECT_EQ(text, "");
    EXPECT_EQ(refusal, "");

    const std::string own = "[Global]\nWorkingDir=/w\n";
    TestSupport::WriteFileBytes(scratch.Path() / "own.conf", own);
    EXPECT_TRUE(ReadSettingsFile(scratch / "own.conf", text, refusal));
    EXPECT_EQ(text, own);

    // About 300000 bytes on one line: small enough for the byte bound, so the refusal names the
    // line length, and it comes before any complaint about depth.
    TestSupport::WriteFileBytes(scratch.Path() / "deep.conf", Heading(150000));
    EXPECT_FALSE(ReadSettingsFile(scratch / "deep.conf", text, refusal));
    EXPECT_EQ(refusal, "line 1 is longer than 16384 bytes");
    EXPECT_EQ(text, "") << "nothing of a refused file is kept";

    // The other limits keep their defaults. The file holds 400 bytes against 64, which tests the
    // size bound without a large file.
    const SLimits small{.maxBytes = 64};
    TestSupport::WriteFileBytes(scratch.Path() / "large.conf", Repeated("k=1\n", 100));
    EXPECT_FALSE(ReadSettingsFile(scratch / "large.conf", text, refusal, small));
    EXPECT_EQ(refusal, "the file is larger than 64 bytes");

    // A pipe in the file's place would hold the start up; a folder cannot be read.
    ASSERT_EQ(mkfifo((scratch / "pipe.conf").c_str(), 0600), 0);
    std::filesystem::create_directory(scratch.Path() / "folder.conf");
    // Nothing writes to the pipe, so an ordinary blocking open would hang this test rather than
    // fail it. The kind of file has to be found out without waiting on it.
    for (const char* name : {"pipe.conf", "folder.conf"}) {
        EXPECT_FALSE(ReadSettingsFile(scratch / name, text, refusal)) << name;
        EXPECT_EQ(refusal, "it is not a plain file") << name;
    }
}
