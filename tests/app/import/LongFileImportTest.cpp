// The import of a file longer than a few seconds lets the window have its turns while it reads,
// and stops at the first turn after the user cancelled, adding no stroke.
#include "app/analysis/LongRead.h"
#include "app/import/AudioFileImporter.h"
#include "app/project/Project.h"
#include "tests/app/import/ImportFixture.h"

namespace {

using namespace ImportFixture;

// Counts the turns an import gives the window; answers "cancelled" from the turn given on.
class CTurnCounter : public CRecordingProgress {
public:
    bool GoOn() override {
        ++turns;
        return cancelAtTurn < 0 || turns < cancelAtTurn;
    }

    int cancelAtTurn = -1;
    int turns = 0;
};

class LongFileImportTest : public ImportTest {
protected:
    // A silent take of the turns' frames, as a recording of an input nobody played into is.
    std::string SilentTake(int64_t turns) {
        return WriteWave(
            "take.wav",
            std::vector<double>(static_cast<size_t>(turns * Algorithm::CLongRead::kFramesPerTurn), 0.0));
    }

    // The settings of the import of a take stopped in the single page, and of one at a key.
    static SImportSettings TakeSettings(EImportMethod method) {
        SImportSettings settings;
        settings.m_method = method;
        settings.m_fileType = EFileType::Audio;
        settings.m_enableLoop = false;
        settings.m_estimatePitch = method == EImportMethod::Auto;
        settings.m_twoRegionsSuffice = true;
        settings.m_noMargins = 1;
        return settings;
    }

    CTurnCounter turns;
};

TEST_F(LongFileImportTest, TheWindowHasATurnForEveryStretchOfTheFileRead) {
    constexpr int64_t kTurns = 8;
    const wxArrayString take(1, wxString(SilentTake(kTurns)));
    for (const EImportMethod method : {EImportMethod::Auto, EImportMethod::WholeFile}) {
        SCOPED_TRACE(static_cast<int>(method));
        turns.turns = 0;
        const int before = project.Stroke_GetCnt();
        EXPECT_EQ(CAudioFileImporter(TakeSettings(method), &turns).ImportFiles(take, &project),
                  kImportSuccess);
        // Every analysis reads the take at least once from its start.
        EXPECT_GE(turns.turns, kTurns);
        EXPECT_EQ(project.Stroke_GetCnt(), before + 1);
    }
}

TEST_F(LongFileImportTest, ACancelStopsTheImportAtTheNextTurn) {
    const wxArrayString take(1, wxString(SilentTake(8)));
    struct SCase {
        EImportMethod method;
        int cancelAtTurn;
        // The take at a key is added to the project's files before it is read, and stays there.
        int mediaAdded;
    };
    for (const SCase c : {SCase{EImportMethod::Auto, 1, 0}, SCase{EImportMethod::Auto, 20, 0},
                          SCase{EImportMethod::ManualMulti, 3, 0}, SCase{EImportMethod::ManualSingle, 5, 0},
                          SCase{EImportMethod::WholeFile, 2, 1}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.method)) + " cancelled at turn " +
                     std::to_string(c.cancelAtTurn));
        turns.turns = 0;
        turns.cancelAtTurn = c.cancelAtTurn;
        const int strokes = project.Stroke_GetCnt();
        const int media = project.Media_Cnt();
        EXPECT_EQ(CAudioFileImporter(TakeSettings(c.method), &turns).ImportFiles(take, &project),
                  kImportCancelled);
        EXPECT_EQ(turns.turns, c.cancelAtTurn) << "no turn after the cancel";
        EXPECT_EQ(project.Stroke_GetCnt(), strokes);
        EXPECT_EQ(project.Media_Cnt(), media + c.mediaAdded);
        EXPECT_TRUE(dialogs.boxes.empty());
    }
}

} // namespace
