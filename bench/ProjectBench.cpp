// Saving, opening and building the largest project a user makes (128 zones of
// 16 takes, 64 media files, a file of about 3 MB) through the project's own
// classes. Save and open go through a real file in a scratch folder.
#include "app/project/Project.h"
#include "app/project/ProjectFile.h"
#include "app/project/Settings.h"
#include "tests/app/project/LargeProject.h"

#include <benchmark/benchmark.h>
#include <wx/init.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// The wx member is initialized before the constructor body runs and destroyed after the destructor
// body, so the settings are created and destroyed while the toolkit is up.
struct SEnvironment {
    SEnvironment() { CSettings::Create("Vesk Sample Editor", 436, 1616); }
    ~SEnvironment() { CSettings::Destroy(); }
    wxInitializer wx;
};

// A scratch folder for the project file, removed at exit.
struct SScratch {
    // mkdtemp replaces the six X characters in the string's own buffer, so folder is taken from
    // pattern after the call, and only if the directory was made.
    SScratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "projbench-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            folder = pattern;
    }
    ~SScratch() {
        // The error_code overload reports a failed removal here instead of throwing out of the
        // destructor, which would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
};

std::string ScratchPath() {
    // Made on the first call and kept until after main returns, so the save and open benchmarks
    // use the same file.
    static const SScratch scratch;
    return (scratch.folder / "large.vsmpproj").string();
}

std::unique_ptr<Project::CProject> LargeProject() {
    auto project = std::make_unique<Project::CProject>("large");
    TestSupport::BuildLargeProject(*project, "/home/user/Samples");
    return project;
}

// Stops at the first step that fails; a failed Close counts as a failed save too.
bool Save(Project::CProject& project, const std::string& path) {
    Project::CProjectFile file(path);
    return file.OpenForWriting(true) == Project::EFileResult::kSuccess &&
           project.WriteTo(file) == Project::EFileResult::kSuccess &&
           file.Close() == Project::EFileResult::kSuccess;
}

void BM_SaveLargeProject(benchmark::State& state) {
    const auto project = LargeProject();
    const std::string path = ScratchPath();
    for (auto _ : state)
        if (!Save(*project, path))
            state.SkipWithError("save failed");
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}

void BM_OpenLargeProject(benchmark::State& state) {
    const std::string path = ScratchPath();
    // Written once before the loop, so the timing covers only reading.
    if (!Save(*LargeProject(), path)) {
        state.SkipWithError("save failed");
        return;
    }
    // Each pass starts from a new project, so constructing and destroying it is part of the
    // measured time.
    for (auto _ : state) {
        Project::CProject project("large");
        Project::CProjectFile file(path);
        if (file.OpenForReading() != Project::EFileResult::kSuccess ||
            project.ReadFrom(file) != Project::EFileResult::kSuccess)
            state.SkipWithError("open failed");
        file.Close();
    }
}

void BM_BuildLargeProject(benchmark::State& state) {
    // The returned project is freed at the end of the statement, so the time covers building and
    // freeing.
    for (auto _ : state)
        benchmark::DoNotOptimize(LargeProject());
}

// Each repetition calls the whole function again, including its untimed setup.
BENCHMARK(BM_SaveLargeProject)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);
BENCHMARK(BM_OpenLargeProject)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_BuildLargeProject)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    const SEnvironment environment;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
