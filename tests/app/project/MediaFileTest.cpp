/*
 * Follows a media file from its path to its name and sample rate, and through the two text blocks
 * it writes and reads. Where real audio matters, short silent waves go into a scratch folder.
 * Stored paths depend on the working folder of the whole process, so the path test moves it first
 * and has to stay there for both writing and reading.
 */
#include "app/project/MediaFile.h"
#include "tests/app/project/MemoryReader.h"
#include "tests/app/project/ProjectFixtures.h"
#include "tests/lib/foundation/riff/AudioFixtures.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <filesystem>

using namespace Project;
using M = EParamMedia;

namespace {

// The data grows with the channel count, 64 zero bytes for each: 128 for two channels, 256 for
// four.
std::string SilentWave(unsigned channels, uint32_t rate) {
    return AudioFixtures::Wave(1, channels, rate, 16, std::string(64 * channels, '\0'));
}

// Runs the test body with the working folder moved, as the project manager does before saving and reading.
class CWorkingFolder {
public:
    // The initializer notes the old folder before the body moves away from it. The new folder is
    // created first, because the process can't change into one that doesn't exist.
    explicit CWorkingFolder(const std::filesystem::path& folder) : m_previous(wxGetCwd()) {
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(wxSetWorkingDirectory(folder.string()));
    }
    // The working folder belongs to the process, so without this step later tests would start in
    // the wrong place.
    ~CWorkingFolder() { wxSetWorkingDirectory(m_previous); }

private:
    wxString m_previous;
};

} // namespace

TEST(MediaFile, NamesComeFromThePath) {
    const CMediaFile media;
    EXPECT_EQ(media.GetName(), "default");
    EXPECT_EQ(media.GetId(), -1);
    EXPECT_EQ(media.Get(M::m_sampleRate).ToInt(), -1);
    EXPECT_TRUE(media.Get(M::m_isEnabled).ToBool());
    // An empty path has its own fallback name, different from the "default" of a media file built
    // without a path.
    EXPECT_EQ(CMediaFile("", 44100).GetName(), "Name Unknown");
    EXPECT_EQ(CMediaFile("/sets/piano/Take 1.wav", 44100).GetName(), "Take 1.wav");
    EXPECT_EQ(media.GetSize(), 0u);
    EXPECT_EQ(media.GetFormattedSizeString(), "0 KB");
}

TEST(MediaFile, TheSampleRateComesFromTheAudioFile) {
    TestSupport::CScratchDir dir;
    TestSupport::WriteFileBytes(dir / "take48.wav", SilentWave(2, 48000));
    TestSupport::WriteFileBytes(dir / "quad.wav", SilentWave(4, 44100));

    // Starts with a rate that differs from the file's, so the 48000 below can only have come from
    // take48.wav.
    CMediaFile media("/nowhere.wav", 44100);
    media.SetFullName(dir / "take48.wav");
    EXPECT_EQ(media.Get(M::m_sampleRate).ToInt(), 48000);
    // A file that can't be opened resets the rate to -1; the 48000 of the previous file must not
    // survive.
    media.SetFullName(dir / "missing.wav");
    EXPECT_EQ(media.GetSampleRate(), -1);
    media.SetFullName(dir / "quad.wav");
    EXPECT_EQ(media.GetSampleRate(), -1) << "a file of four channels is not opened";
    EXPECT_EQ(CMediaFile(dir / "take48.wav").GetSampleRate(), 48000);

    // A rate of -1 is looked up at the first request, also through a constant media file.
    const CMediaFile lazy(dir / "take48.wav", -1);
    // The order of these three checks matters: Get hands out the stored -1 without a lookup,
    // GetSampleRate looks the rate up and keeps it, and only then does Get give 48000.
    EXPECT_EQ(lazy.Get(M::m_sampleRate).ToInt(), -1);
    EXPECT_EQ(lazy.GetSampleRate(), 48000);
    EXPECT_EQ(lazy.Get(M::m_sampleRate).ToInt(), 48000);
}

TEST(MediaFile, SettingTheSameIdStillMarksAChange) {
    CMediaFile media("/a.wav", 44100);
    media.SetId(3);
    // Clears the mark left by the first SetId, so the check below sees the second call alone.
    media.Modify_SetChanged(false);
    media.SetId(3);
    EXPECT_TRUE(media.Modify_HasChanged());
    EXPECT_EQ(media.GetId(), 3);
}

TEST(MediaFile, PathsAreStoredRelativeToTheWorkingFolder) {
    TestSupport::CScratchDir dir;
    const std::filesystem::path projectFolder = dir.Path() / "project";
    // Declared after the scratch folder and so destroyed before it: the process has left the
    // folder by the time dir goes.
    CWorkingFolder cwd(projectFolder);

    // This file lies one level above the working folder and is stored as "../take.wav"; the next
    // lies below it and is stored as "Media/b.wav".
    CMediaFile above((dir.Path() / "take.wav").string(), 44100);
    above.SetId(2);
    CMediaFile inside((projectFolder / "Media" / "b.wav").string(), 48000);
    const std::string aboveText = TestSupport::WrittenText([&](CProjectFile& f) { return above.WriteTo(f); });
    EXPECT_EQ(TestSupport::Lines(aboveText),
              (std::vector<std::string>{"audio_file {", "m_id = 2", "m_fullName = ../take.wav",
                                        "m_sampleRate = 44100",
                                        "m_modifyDate = " + std::to_string(above.Modify_GetTime()), "}"}));
    EXPECT_NE(TestSupport::WrittenText([&](CProjectFile& f) {
                  return inside.WriteTo(f);
              }).find("m_fullName = Media/b.wav\n"),
              std::string::npos);

    // Reading resolves the path against the working folder again, so the full name only comes back
    // while that folder is the one used for writing.
    TestSupport::SMemoryReader reader(aboveText);
    CMediaFile read;
    ASSERT_EQ(read.ReadFrom(reader.file), EFileResult::kSuccess);
    EXPECT_EQ(read.GetFullName(), above.GetFullName());
    EXPECT_EQ(read.GetId(), 2);
    EXPECT_EQ(read.Get(M::m_sampleRate).ToInt(), 44100);

    // Backslashes count as folder separators on reading. The media file of the previous read is
    // reused, so its path has to be replaced.
    TestSupport::SMemoryReader windows("audio_file {\nm_id = 4\nm_fullName = Media\\sub\\c.wav\n"
                                       "m_sampleRate = 96000\nm_modifyDate = 0\n}\n");
    ASSERT_EQ(read.ReadFrom(windows.file), EFileResult::kSuccess);
    EXPECT_EQ(read.GetFullName(), wxString((projectFolder / "Media" / "sub" / "c.wav").string()));
}

TEST(MediaFile, MapBlockCarriesTheEnableFlag) {
    CMediaFile media("/a.wav", 44100);
    media.SetId(5);
    media.Set(M::m_isEnabled, SValue(false));
    const std::string text = TestSupport::WrittenText([&](CProjectFile& f) { return media.WriteTo_Map(f); });
    EXPECT_EQ(TestSupport::Keys(text), (std::vector<std::string>{"m_id", "m_isEnabled", "m_modifyDate"}));
    EXPECT_NE(text.find("m_isEnabled = 0"), std::string::npos);

    // The caller reads the block line and the identifier; the media file the rest but "}".
    TestSupport::SMemoryReader reader("m_isEnabled = 0\nm_modifyDate = 12\n");
    CMediaFile read("/a.wav", 44100);
    ASSERT_EQ(read.ReadFrom_Map(reader.file), EFileResult::kSuccess);
    EXPECT_FALSE(read.Get(M::m_isEnabled).ToBool());
    // Only 0 and 1 are flags. The rejected 2 leaves the media file enabled, although the read
    // before had just disabled it.
    TestSupport::SMemoryReader bad("m_isEnabled = 2\n");
    EXPECT_EQ(read.ReadFrom_Map(bad.file), EFileResult::kOutOfRange);
    EXPECT_TRUE(read.Get(M::m_isEnabled).ToBool());
}
