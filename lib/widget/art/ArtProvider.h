#pragma once

#include "lib/foundation/AppExit.h"
#include "lib/widget/art/ArtData.h"

#include <wx/bmpbndl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class wxBitmap;
class wxImageList;

namespace Quarn::Art {

enum EIcon {
    kDocument = 0,
    kBundle,
    kWarning,
    kTip,
    kFolder,
    kSettings,
    kPiano,
    kSample,
    kBackup,
    kFactory,
    kProgram,
    kPerformance,
    kSynth,
    kList,
    kDrawbars,
    kBundleProgram,
    kBundlePerformance,
    kBundleSynth,
    kRestore,
};

// A new bitmap of the first image of a PNG file in memory, at scale 1; the caller owns it.
// An image that does not decode gives an invalid bitmap.
wxBitmap* CreateBitmapFromPng(const unsigned char* png, uint32_t length);

// The in-house library's one source of icons. Each icon's image of each size is decoded
// once, on first use, and kept until the provider goes at application exit.
class CArtProvider {
public:
    static CArtProvider* S_Get();
    static void S_Destroy();

    CArtProvider(const CArtProvider&) = delete;
    CArtProvider& operator=(const CArtProvider&) = delete;
    ~CArtProvider();

    // On a screen whose content scale is 1.5 or more, these three are made from the
    // image of double size, keeping their logical size.
    const wxBitmap* GetBitmap16(EIcon icon) { return ScaledBitmap(0, icon); }
    const wxBitmap* GetBitmap32(EIcon icon) { return ScaledBitmap(1, icon); }
    const wxBitmap* GetBitmap48(EIcon icon) { return ScaledBitmap(2, icon); }
    const wxBitmap* GetBitmap64(EIcon icon) { return _GetBitmap64(icon); }
    const wxBitmap* GetBitmap96(EIcon icon) { return _GetBitmap96(icon); }

    // Made from the image of the same size.
    const wxBitmap* _GetBitmap16(EIcon icon) { return Bitmap(0, icon); }
    const wxBitmap* _GetBitmap32(EIcon icon) { return Bitmap(1, icon); }
    const wxBitmap* _GetBitmap48(EIcon icon) { return Bitmap(2, icon); }
    const wxBitmap* _GetBitmap64(EIcon icon) { return Bitmap(3, icon); }
    const wxBitmap* _GetBitmap96(EIcon icon) { return Bitmap(4, icon); }

    // Every icon, at the index of its identifier.
    wxImageList* GetImageList16();
    wxImageList* GetImageList32();

    // The icon at every size not below smallest, for the toolkit to choose from.
    wxBitmapBundle GetBitmapBundle(EIcon icon, int smallest);
    wxBitmapBundle GetBitmapBundle16(EIcon icon) { return GetBitmapBundle(icon, 16); }
    wxBitmapBundle GetBitmapBundle32(EIcon icon) { return GetBitmapBundle(icon, 32); }
    std::vector<wxBitmapBundle> GetBitmapBundleVector16();

    static constexpr std::array<int, 5> kSizes = {16, 32, 48, 64, 96};

private:
    CArtProvider() = default;

    const wxBitmap* Bitmap(int size, EIcon icon);
    const wxBitmap* ScaledBitmap(int size, EIcon icon);
    wxImageList* ImageList(int size);

    std::array<wxImageList*, 2> m_imageLists{};
    std::array<std::array<wxBitmap*, kIconCount>, 5> m_bitmaps{};
};

class CExitHook : public CAppExit {
public:
    void OnAppExit() override { CArtProvider::S_Destroy(); }
};

} // namespace Quarn::Art
