// The waveform graph over a long file: building the thumbnail of a 10-minute 96 kHz
// 24-bit stereo WAV beside a plain sequential read of the same file, both with the
// file's pages dropped from the page cache first, and one redraw (render and paint)
// of the plot showing that file from its thumbnail. Needs an X display (Xvfb).
// Arguments after the benchmark flags: a folder for the file (default: the temporary folder).
#include "Src/Panel/Graph/PlotModel.h"
#include "Src/Panel/Graph/PlotPainter.h"
#include "app/audio/AThumb.h"
#include "app/audio/MediaCache.h"
#include "app/controls/skin/Skin.h"
#include "app/project/MediaFile.h"
#include "lib/foundation/riff/WaveFile.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr unsigned kRate = 96000;
constexpr int kFrames = 10 * 60 * kRate;
constexpr int kWidth = 1920;
constexpr int kHeight = 600;

std::string g_path;

// Ten minutes of a slowly beating chord, written once.
void WriteLongFile(const std::string& path) {
    if (std::filesystem::exists(path) && std::filesystem::file_size(path) > size_t{kFrames} * 6)
        return;
    Quarn::RIFF::CWaveFile file(path, 2, 3, kRate, Quarn::RIFF::FormatCode_kPCM);
    constexpr int kBlock = 65536;
    std::vector<float> block(2 * size_t{kBlock});
    for (int start = 0; start < kFrames; start += kBlock) {
        const int n = std::min(kBlock, kFrames - start);
        for (int i = 0; i < n; ++i) {
            const double t = static_cast<double>(start + i) / kRate;
            const double beat = 0.5 + 0.4 * std::sin(0.7 * t);
            block[2 * size_t(i)] = static_cast<float>(beat * std::sin(2 * M_PI * 110 * t));
            block[2 * size_t(i) + 1] = static_cast<float>(0.6 * beat * std::sin(2 * M_PI * 165 * t));
        }
        file.WriteSamples(block.data(), n);
    }
}

// The file's pages leave the page cache, so the next read comes from the disk.
void DropPages(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY);
    fdatasync(fd);
    posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    close(fd);
}

int64_t FileBytes() {
    return static_cast<int64_t>(std::filesystem::file_size(g_path));
}

void BM_PlainSequentialRead(benchmark::State& state) {
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        state.PauseTiming();
        DropPages(g_path);
        state.ResumeTiming();
        const int fd = open(g_path.c_str(), O_RDONLY);
        int64_t total = 0;
        for (ssize_t got; (got = read(fd, buffer.data(), buffer.size())) > 0;)
            total += got;
        close(fd);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * FileBytes());
}

void BM_ThumbnailBuild(benchmark::State& state) {
    const Project::CMediaFile media{wxString(g_path)};
    for (auto _ : state) {
        state.PauseTiming();
        VAudio::Media_ClearCache();
        DropPages(g_path);
        state.ResumeTiming();
        VAudio::CAThumbFile thumb(media);
        thumb.Create();
        benchmark::DoNotOptimize(thumb.GetEntryCount());
    }
    state.SetBytesProcessed(state.iterations() * FileBytes());
}

// The plot without a window, painting into a memory bitmap.
class CBenchPlot : public Plot::CPlotModel {
protected:
    void RequestRepaint() override {}
};

// One redraw of the plot over the span given in seconds (0: the whole file).
void BM_GraphRedraw(benchmark::State& state) {
    const Project::CMediaFile media{wxString(g_path)};
    auto thumb = std::make_shared<VAudio::CAThumbFile>(media);
    thumb->Create();
    CBenchPlot plot;
    plot.Size_Apply(wxSize(kWidth, kHeight));
    plot.Curve_Add(thumb, SCurveAttr());
    plot.SetLvlRange({-1.05f, 1.05f});
    const int span = state.range(0) == 0 ? kFrames : static_cast<int>(state.range(0) * kRate);
    wxBitmap bitmap(kWidth, kHeight);
    wxMemoryDC dc(bitmap);
    int shift = 0;
    for (auto _ : state) {
        // Every redraw renders the curve again, over another stretch where the span allows.
        shift = (shift + 1) % 97;
        const int first = (kFrames - span) / 97 * shift;
        plot.SetFrmRange({first, first + span});
        plot.Curve_RenderAll();
        plot.PaintStarted();
        Plot::CPlotPainter(plot, dc).DoPaint();
    }
    state.SetLabel(state.range(0) == 0 ? "whole file" : std::to_string(state.range(0)) + " s");
}

} // namespace

// Both in wall time: a read waits for the disk, and the build reads long files on several threads.
BENCHMARK(BM_PlainSequentialRead)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ThumbnailBuild)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_GraphRedraw)->Arg(0)->Arg(60)->Arg(10)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const std::filesystem::path folder = argc > 1 ? argv[1] : std::filesystem::temp_directory_path();
    g_path = (folder / "graph-bench-10min-96k-24bit.wav").string();
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    new CSkin; // owned by the skin itself
    WriteLongFile(g_path);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    VAudio::Media_ClearCache();
    wxEntryCleanup();
    return 0;
}
