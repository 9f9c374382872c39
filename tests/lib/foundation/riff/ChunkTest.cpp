/*
 * Checks the chunk layer from three sides: walking forms with iterators, growing and inserting
 * chunks in place, and reporting a whole tree through parser callbacks. Walks are reduced to lists
 * of id, size and form type, so one comparison covers order, sizes and the end of the walk.
 * Writing tests look at the stored bytes or walk the result, because a change in an inner chunk
 * must also reach the lengths of the forms around it. Damaged lengths appear in both the iterator
 * and the parser tests, which must stay within their container.
 */
#include "lib/foundation/riff/Parser.h"
#include "tests/lib/foundation/riff/AudioFixtures.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Quarn::RIFF;
using CRiffFile = Quarn::RIFF::CFile;
using namespace AudioFixtures;

namespace {

struct SSeen {
    std::string id;
    int64_t size;
    std::string formType; // empty for a plain chunk

    bool operator==(const SSeen&) const = default;
};

// Lets GoogleTest print readable entries when two walks differ; it is found through the namespace
// of SSeen.
std::ostream& operator<<(std::ostream& out, const SSeen& s) {
    return out << "'" << s.id << "' " << s.size << " '" << s.formType << "'";
}

SSeen Describe(const CChunk& chunk) {
    // The cast tells containers from plain chunks by their runtime type; a plain chunk gives null
    // and so an empty form type.
    const auto* form = dynamic_cast<const CForm*>(&chunk);
    return {chunk.GetChunkIdStr().ToStdString(), chunk.GetSize(),
            form ? form->GetFormIdStr().ToStdString() : std::string()};
}

// The top-level walk of a little-endian file, advancing with the given mode.
std::vector<SSeen> Walk(const Bytes& bytes, int mode = CForm::Iterator::Mode_kStepOver,
                        EEndian endian = Endian_kLittle) {
    // The root keeps using this file, so the file is declared first and destroyed last.
    CRiffFile file(Store(bytes));
    CForm root(endian, &file);
    std::vector<SSeen> seen;
    for (CForm::Iterator it = root.Begin(), end = root.End(); it != end; it.Advance(mode))
        seen.push_back(Describe(*it));
    return seen;
}

// Reads through the path and not through the open file, so callers flush first or they would see
// old bytes.
std::string DiskBytes(const std::string& path) {
    return TestSupport::ReadFileBytes(path);
}

} // namespace

TEST(RiffChunks, IdsAreTheirFileBytesReadLittleEndian) {
    // The first character is the lowest byte: 'f' is 0x66 and the final space is 0x20, which gives
    // 0x20746D66.
    EXPECT_EQ(MakeId("fmt "), 0x20746D66u);
    EXPECT_EQ(MakeId("COMM"), 0x4D4D4F43u);
    EXPECT_EQ(Id2Str(0x20746D66), "fmt ");
    EXPECT_TRUE(CChunk::IsFormId(MakeId("AIFF")));
    EXPECT_FALSE(CChunk::IsFormId(MakeId("WAVE")));
}

TEST(RiffChunks, WalkStepsOverContainersAndPadBytes) {
    const Bytes file =
        Riff("WAVE", {Chunk("fmt ", Bytes(16, 'f')), Riff("INFO", {Chunk("ISFT", "abc")}, "LIST"),
                      Chunk("odd ", "12345"), Chunk("data", "xy")});
    // The LIST size is 4 for its type, 8 for the inner header, 3 for the data and 1 for its pad
    // byte, 16 in all. The pad byte after the five-byte chunk is not part of that chunk's size.
    const std::vector<SSeen> expected = {
        {"fmt ", 16, ""}, {"LIST", 16, "INFO"}, {"odd ", 5, ""}, {"data", 2, ""}};
    EXPECT_EQ(Walk(file), expected);
}

TEST(RiffChunks, DescendingWalkVisitsContainerChunksDepthFirst) {
    const Bytes file =
        Riff("WAVE", {Chunk("a   ", "1"), Riff("INFO", {Chunk("b   ", "22"), Chunk("c   ", "")}, "LIST"),
                      Chunk("d   ", "4444")});
    std::vector<std::string> ids;
    for (const SSeen& s : Walk(file, CForm::Iterator::Mode_kDescend))
        ids.push_back(s.id);
    // After the last chunk in the LIST the walk returns to the outer level, and the empty chunk
    // does not end it early.
    EXPECT_EQ(ids, (std::vector<std::string>{"a   ", "LIST", "b   ", "c   ", "d   "}));
}

TEST(RiffChunks, DamagedLengthsAndEndsStopOrShortenTheWalk) {
    // A length with its top bit set counts as empty: the next chunk is 8 bytes on.
    EXPECT_EQ(Walk(Riff("WAVE", {ChunkWithLength("huge", 0x80000000u, "", false), Chunk("next", "ab")})),
              (std::vector<SSeen>{{"huge", 0, ""}, {"next", 2, ""}}));
    // A final odd chunk without its pad byte still ends the walk.
    EXPECT_EQ(Walk(Riff("WAVE", {Chunk("one ", "ab"), Chunk("last", "abc", false, false)})),
              (std::vector<SSeen>{{"one ", 2, ""}, {"last", 3, ""}}));
    // A form that claims more than the file holds: a header cut off by the end ends the walk.
    EXPECT_EQ(Walk(ChunkWithLength("RIFF", 1000, "WAVE" + Chunk("one ", "ab") + "tw", false)),
              (std::vector<SSeen>{{"one ", 2, ""}}));
    // A chunk that claims to reach past its form ends the walk after it.
    EXPECT_EQ(Walk(Riff("WAVE", {ChunkWithLength("long", 5000, "ab", false), Chunk("gone", "")})),
              (std::vector<SSeen>{{"long", 5000, ""}}));
    // There is no complete root header here: the first input is empty and the second stops after
    // five bytes.
    EXPECT_TRUE(Walk("").empty());
    EXPECT_TRUE(Walk("RIFF\x04").empty());
}

TEST(RiffChunks, BigEndianFormsSwapLengthsButNotIds) {
    const Bytes file = Form("AIFF", {Chunk("COMM", Bytes(18, 'c'), true), Chunk("SSND", Bytes(9, 's'), true),
                                     Chunk("MARK", "", true)});
    CRiffFile media(Store(file));
    CForm root(Endian_kBig, &media);
    EXPECT_EQ(root.GetChunkId(), CChunk::kIdFORM);
    EXPECT_EQ(root.GetFormId(), MakeId("AIFF"));
    // The length leaves out the form's own 8-byte header: 4 + 26 + 18 + 8 = 56 for a file of 64
    // bytes, with the pad byte of the nine-byte chunk counted.
    EXPECT_EQ(root.GetSize(), static_cast<int64_t>(file.size()) - 8);
    auto it = root.Begin();
    // The same value as in a little-endian file, so code can compare ids without knowing the byte
    // order.
    EXPECT_EQ(it->GetChunkId(), 0x4D4D4F43u);
    EXPECT_EQ(Walk(file, CForm::Iterator::Mode_kStepOver, Endian_kBig),
              (std::vector<SSeen>{{"COMM", 18, ""}, {"SSND", 9, ""}, {"MARK", 0, ""}}));
}

TEST(RiffChunks, WordAlignedReadConsumesThePadByte) {
    CRiffFile media(Store(Riff("WAVE", {Chunk("odd ", "12345"), Chunk("next", "")})));
    CForm root(Endian_kLittle, &media);
    auto it = root.Begin();
    CChunk chunk(Endian_kLittle, it);
    char buffer[3];
    EXPECT_EQ(chunk.Read(buffer, 3, AlignMode_kWord), 3);
    EXPECT_EQ(std::string(buffer, 3), "123");
    // Alignment follows the number of bytes read, not the end of the chunk: after 3 bytes the
    // position moves to 4, past the data byte '4'. The return value and the buffer leave the
    // skipped byte out.
    EXPECT_EQ(chunk.Tell(), 4);
}

TEST(RiffChunks, AppendingGrowsEveryEnclosingLengthOnDisk) {
    TestSupport::CScratchDir dir;
    const std::string path = dir / "grow.riff";
    CRiffFile file(path, "w+b");
    ASSERT_TRUE(file.IsOpened());
    // Each constructor that gets a parent writes its header at once, so the order here gives the
    // nesting: 12 bytes for RIFF, 12 for LIST and 8 for the chunk, 32 in all.
    CForm riff(Endian_kLittle, &file, MakeId("WAVE"), CChunk::kIdRIFF);
    CForm list(Endian_kLittle, &riff, MakeId("INFO"), CChunk::kIdLIST);
    CChunk chunk(Endian_kLittle, &list, MakeId("abcd"));
    file.Flush();
    std::string disk = DiskBytes(path);
    ASSERT_EQ(disk.size(), 32u);
    EXPECT_EQ(LE32At(disk, 4), 24u);  // "WAVE" + LIST header, type and an empty chunk
    EXPECT_EQ(LE32At(disk, 16), 12u); // "INFO" + the empty chunk's header
    EXPECT_EQ(LE32At(disk, 28), 0u);  // nothing written yet

    // The second round shows that lengths are updated on each write and not just on the first.
    // After round one they are 34, 22 and 10; after round two 44, 32 and 20.
    for (int round = 1; round <= 2; ++round) {
        EXPECT_EQ(chunk.Write_("0123456789", 10), 10);
        file.Flush();
        disk = DiskBytes(path);
        EXPECT_EQ(disk.size(), 32u + 10u * round);
        EXPECT_EQ(LE32At(disk, 4), 24u + 10u * round);
        EXPECT_EQ(LE32At(disk, 16), 12u + 10u * round);
        EXPECT_EQ(LE32At(disk, 28), 10u * round);
        EXPECT_EQ(chunk.GetSize(), 10 * round);
    }
    // Writing inside the chunk overwrites in place: nothing grows.
    chunk.Seek(0);
    EXPECT_EQ(chunk.Write_("AB", 2), 2);
    file.Flush();
    disk = DiskBytes(path);
    EXPECT_EQ(disk.size(), 52u);
    // The chunk's data starts at byte 32. The two new letters replace 0 and 1, and the digits
    // after them stay.
    EXPECT_EQ(disk.substr(32, 4), "AB23");
}

TEST(RiffChunks, InsertingMovesTheTailOfTheFile) {
    auto store = std::make_unique<CMemoryStore>("0123456789", 10);
    // Ownership moves to the file on the next line, so this pointer is just for looking at the
    // bytes and is valid only as long as the file keeps the store.
    const CMemoryStore* bytes = store.get();
    CRiffFile file(std::move(store));
    ASSERT_TRUE(file.Sk(4));
    EXPECT_EQ(file.Ap("ab", 2), 2);
    EXPECT_EQ(file.Tl(), 6);
    EXPECT_EQ(std::string(bytes->GetBytes().begin(), bytes->GetBytes().end()), "0123ab456789");
    ASSERT_TRUE(file.Sk(20));
    EXPECT_EQ(file.Ap("zz", 2), 0); // past the end: nothing is written

    // A chunk pushed in front of a form's first sub-chunk.
    CRiffFile media(std::make_unique<CMemoryStore>());
    CForm riff(Endian_kLittle, &media, MakeId("WAVE"), CChunk::kIdRIFF);
    CChunk first(Endian_kLittle, &riff, MakeId("one "));
    first.Write_("11", 2);
    // Built without a parent, so it belongs to no file until PushFront places it and moves the
    // existing chunk back.
    CChunk front(Endian_kLittle, MakeId("zero"));
    riff.PushFront(front);
    CChunk back(Endian_kLittle, MakeId("two "));
    riff.PushBack(back);
    // Writing after PushBack works because the chunk is attached by then, and the form grows with
    // it.
    back.Write_("2", 1);
    std::vector<std::string> ids;
    for (auto it = riff.Begin(), end = riff.End(); it != end; ++it)
        ids.push_back(it->GetChunkIdStr().ToStdString());
    EXPECT_EQ(ids, (std::vector<std::string>{"zero", "one ", "two "}));
    // The form type, an empty chunk, one with 2 bytes and one with 1 byte: 31 in all. The odd last
    // chunk adds no pad byte to the form's length.
    EXPECT_EQ(riff.GetSize(), 4 + 8 + 10 + 9);
}

namespace {

// Turns each callback into a line of text, so a test can compare the order and the arguments of
// all calls at once.
class CRecordingParser : public CParser {
public:
    using CParser::CParser;
    void OnForm(uint32_t id, uint32_t size, uint32_t formType) override {
        events.push_back("form " + Id2Str(id).ToStdString() + " " + std::to_string(size) + " " +
                         Id2Str(formType).ToStdString());
    }
    void OnChunk(uint32_t id, uint32_t size) override {
        events.push_back("chunk " + Id2Str(id).ToStdString() + " " + std::to_string(size));
    }
    // Nothing clears this between parses, so two runs leave their events one after the other.
    std::vector<std::string> events;
};

} // namespace

TEST(RiffParser, ReportsTheWholeTreeInFileOrder) {
    CRecordingParser parser(Endian_kLittle, Store(Riff("WAVE", {Chunk("fmt ", Bytes(16, 'f')),
                                                                Riff("INFO", {Chunk("ISFT", "abc")}, "LIST"),
                                                                Chunk("data", "xy")})));
    parser.Parse();
    parser.Parse(); // a second parse replaces the first and reports the same
    // The root's 62 bytes are 4 for the type, 24 for the format chunk, 24 for the LIST and 10 for
    // the data chunk.
    const std::vector<std::string> once = {"form RIFF 62 WAVE", "chunk fmt  16", "form LIST 16 INFO",
                                           "chunk ISFT 3", "chunk data 2"};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(parser.events, twice);
}

TEST(RiffParser, DeepNestingIsReportedAsPlainChunksBeyondTheLimit) {
    Bytes inner = Chunk("leaf", "x");
    for (int level = 0; level < CParser::kMaxDepth + 8; ++level)
        inner = Riff("INFO", {inner}, "LIST");
    CRecordingParser parser(Endian_kLittle, Store(Riff("WAVE", {inner})));
    parser.Parse();
    // The root and kMaxDepth nested lists come as forms, and the next list as a plain chunk that
    // is not entered. The levels below it, including the leaf, are not reported.
    ASSERT_EQ(parser.events.size(), size_t(CParser::kMaxDepth) + 2);
    EXPECT_EQ(parser.events.back().substr(0, 11), "chunk LIST ");
}

TEST(RiffParser, ContainersClaimingMoreThanTheirParentAreWalkedOnlyInside) {
    // Each small LIST holds the header of a LIST that claims the rest of the
    // file. Walking those claims from every level would report the later
    // chunks again and again, doubling the work with each LIST.
    const int lists = 12;
    // Each outer LIST has a true length: 4 for its type, 8 for the inner header and 4 for the
    // inner type make 16. The inner claim stays below 0x80000000, because a length with the top
    // bit set would count as empty.
    Bytes body;
    for (int i = 0; i < lists; ++i)
        body +=
            ChunkWithLength("LIST", 16, "INFO" + ChunkWithLength("LIST", 0x7FFFFFF0u, "INFO", false), false);
    CRecordingParser parser(Endian_kLittle, Store(Riff("WAVE", {body})));
    parser.Parse();
    // One event for the root and two for each pair of lists, 25 here. ASSERT stops the test before
    // the indexes below could miss.
    ASSERT_EQ(parser.events.size(), size_t(1 + 2 * lists));
    EXPECT_EQ(parser.events[1], "form LIST 16 INFO");
    // The callback gets the length as written in the file, even though the walk itself stays
    // inside the parent.
    EXPECT_EQ(parser.events[2], "form LIST 2147483632 INFO");
}

TEST(RiffParser, TemplateFileReadsChunkPayloadsFromAPath) {
    TestSupport::CScratchDir dir;
    const std::string path = dir / "sect.wav";
    TestSupport::WriteFileBytes(path,
                                Riff("WAVE", {Chunk("fmt ", Bytes(16, 'f')), Chunk("sect", "payload")}));
    TplFile<CForm> file(path);
    ASSERT_TRUE(file.IsOpened());
    std::string payload;
    for (auto it = file.GetRoot()->Begin(), end = file.GetRoot()->End(); it != end; ++it) {
        if (it->GetChunkId() == MakeId("sect")) {
            // The buffer must have its full size before the read, because Read fills existing
            // memory and cannot grow the string.
            payload.resize(static_cast<size_t>(it->GetSize()));
            it->SeekBeg();
            // The payload has 7 bytes, an odd number, so the read asks for no alignment and leaves
            // the pad byte alone.
            EXPECT_EQ(it->Read(payload.data(), static_cast<int>(payload.size()), AlignMode_kNone), 7);
        }
    }
    EXPECT_EQ(payload, "payload");
    TplFile<CForm> missing(dir / "missing.wav");
    EXPECT_FALSE(missing.IsOpened());
    // A file that did not open has no root, so callers check IsOpened before they use the pointer.
    EXPECT_EQ(missing.GetRoot(), nullptr);
}
