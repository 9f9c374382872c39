// Why an audio file cannot be opened, for each way a file fails: told from its first bytes and,
// for a WAV file, its format record.
#include "app/import/ReadFailure.h"
#include "tests/app/import/ImportFixture.h"

#include <filesystem>
#include <optional>

namespace {

using namespace AudioFixtures;

TEST(ReadFailureTest, EachFailureHasItsReason) {
    TestSupport::CScratchDir dir;
    // The directory carries a .wav name, so the extension alone can't tell it from a file.
    std::filesystem::create_directory(dir.Path() / "folder.wav");
    struct SCase {
        const char* name;
        std::optional<std::string> content; // none: nothing is written
        const char* reason;
    };
    // An intact 16-bit mono file of 32 silent frames, used again below under an AIFF name and cut
    // to 10 bytes, which end inside the "WAVE" tag.
    const std::string wave = Wave(1, 1, 44100, 16, std::string(64, '\0'));
    // The extension sets which format is expected: the same good bytes are refused as riff.aiff. A
    // format record that is missing or unusable counts as a damaged header, while a readable one
    // with an unsupported code, 2 or 0xFFFE, gets a reason naming that code.
    const SCase cases[] = {
        {"missing.wav", std::nullopt, "The file does not exist."},
        {"folder.wav", std::nullopt, "It is a folder, not a file."},
        {"empty.wav", "", "The file is empty (0 bytes)."},
        {"text.wav", "plain text, no sound", "The file is not a WAV file."},
        {"form.wav", Form("AIFF", {}), "The file is not a WAV file."},
        {"avi.wav", Riff("AVI ", {Chunk("LIST", "")}), "The file is not a WAV file."},
        {"riff.aiff", wave, "The file is not an AIFF file."},
        {"compressed.aif", Form("AIFC", {Chunk("FVER", LE(0, 4), true)}),
         "The file is an AIFF-C file, which the editor does not read."},
        {"cut.wav", wave.substr(0, 10), "The file's header is damaged."},
        {"nofmt.wav", Riff("WAVE", {Chunk("data", std::string(8, '\0'))}), "The file's header is damaged."},
        {"align.wav", Riff("WAVE", {Chunk("fmt ", FmtRecord(1, 1, 44100, 16, 0)), Chunk("data", "")}),
         "The file's header is damaged."},
        {"adpcm.wav", Wave(2, 1, 44100, 4, std::string(64, '\0')),
         "The file holds WAV audio of format code 2; the editor reads PCM (1) and floating-point (3) samples "
         "only."},
        {"extensible.wav", Wave(0xFFFE, 2, 48000, 24, std::string(60, '\0')),
         "The file is a WAV file in the extensible layout (format code 0xFFFE), which the editor does not "
         "read. Convert it to the plain layout with sox in.wav -t wavpcm out.wav"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir / c.name;
        // Nothing may be written for folder.wav, since a directory already has that path.
        if (c.content)
            TestSupport::WriteFileBytes(path, *c.content);
        // The whole text is compared, so a change of wording in the reasons has to be repeated in
        // the table.
        EXPECT_EQ(ReadFailure::Why(path).ToStdString(), c.reason);
    }
}

} // namespace
