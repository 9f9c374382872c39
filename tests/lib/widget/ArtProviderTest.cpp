/*
 * Checks the shared provider of icon bitmaps: the embedded images decode, bitmaps are cached, and
 * image lists and bundles are complete. The provider is a single object that S_Get() hands out and
 * S_Destroy() drops with all it has cached. What a slot holds depends on the first call that
 * filled it and on the scale of the top window at that time, so each test destroys the provider at
 * its end.
 */
#include "lib/widget/art/ArtProvider.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/log.h>

#include <vector>

namespace {

using Quarn::Art::CArtProvider;
using Quarn::Art::EIcon;

TEST(ArtProvider, EveryEmbeddedImageDecodesAtItsSize) {
    CArtProvider* art = CArtProvider::S_Get();
    for (int icon = 0; icon < Quarn::Art::kIconCount; ++icon) {
        // The order must match CArtProvider::kSizes, since the loop below compares by position.
        const wxBitmap* sizes[] = {art->_GetBitmap16(EIcon(icon)), art->_GetBitmap32(EIcon(icon)),
                                   art->_GetBitmap48(EIcon(icon)), art->GetBitmap64(EIcon(icon)),
                                   art->GetBitmap96(EIcon(icon))};
        for (size_t i = 0; i < std::size(sizes); ++i) {
            ASSERT_TRUE(sizes[i]->IsOk()) << icon;
            EXPECT_EQ(sizes[i]->GetSize(), wxSize(CArtProvider::kSizes[i], CArtProvider::kSizes[i])) << icon;
        }
    }
    CArtProvider::S_Destroy();
}

TEST(ArtProvider, BitmapsAreMadeOnceAndListsHoldEveryIconInOrder) {
    CArtProvider* art = CArtProvider::S_Get();
    const wxBitmap* first = art->GetBitmap16(Quarn::Art::kPiano);
    // Both getters share one slot per icon and size: the second call returns the same pointer, not
    // an equal bitmap.
    EXPECT_EQ(art->_GetBitmap16(Quarn::Art::kPiano), first);
    wxImageList* list = art->GetImageList16();
    EXPECT_EQ(art->GetImageList16(), list);
    ASSERT_EQ(list->GetImageCount(), Quarn::Art::kIconCount);
    EXPECT_EQ(list->GetSize(), wxSize(16, 16));
    EXPECT_EQ(art->GetImageList32()->GetImageCount(), Quarn::Art::kIconCount);
    CArtProvider::S_Destroy();
}

// A top window on a screen of double content scale.
class CDoubleScaleFrame : public wxFrame {
public:
    CDoubleScaleFrame() : wxFrame(nullptr, wxID_ANY, "double") {}
    // Stands in for a high resolution screen, so the test does not depend on the real display.
    double GetContentScaleFactor() const override { return 2.0; }
};

TEST(ArtProvider, OnADoubleScaleScreenSmallBitmapsComeFromTheDoubleSizeImages) {
    auto* top = new CDoubleScaleFrame;
    // Has to be set before the first bitmap is asked for, because a bitmap that is already cached
    // keeps its resolution.
    wxTheApp->SetTopWindow(top);
    CArtProvider* art = CArtProvider::S_Get();
    const std::pair<const wxBitmap*, int> table[] = {{art->GetBitmap16(Quarn::Art::kSample), 16},
                                                     {art->GetBitmap32(Quarn::Art::kSample), 32},
                                                     {art->GetBitmap48(Quarn::Art::kSample), 48}};
    for (const auto& [bitmap, logical] : table) {
        // The 16 bitmap, for example, has 32 by 32 pixels and scale 2, so it still measures 16 by
        // 16 in logical units.
        EXPECT_EQ(bitmap->GetScaleFactor(), 2.0) << logical;
        EXPECT_EQ(bitmap->GetLogicalSize(), wxSize(logical, logical));
        EXPECT_EQ(bitmap->GetSize(), wxSize(2 * logical, 2 * logical));
    }
    // Whichever call makes a slot first fixes its resolution: the lists and the
    // underscore getters make them from the same-size images.
    art->GetImageList16();
    const wxBitmap* same = art->_GetBitmap48(Quarn::Art::kPiano);
    EXPECT_EQ(art->GetBitmap48(Quarn::Art::kPiano), same);
    // The list above was the first to make this one, hence scale 1. The kSample bitmap of the same
    // size was made before the list and keeps its scale of 2.
    EXPECT_EQ(art->GetBitmap16(Quarn::Art::kPiano)->GetScaleFactor(), 1.0);
    EXPECT_EQ(art->GetBitmap16(Quarn::Art::kSample)->GetScaleFactor(), 2.0);
    // Drops the double scale bitmaps, which later tests would otherwise find in the cache.
    CArtProvider::S_Destroy();
    // The application must not keep pointing to a window that is about to be deleted.
    wxTheApp->SetTopWindow(nullptr);
    top->Destroy();
}

TEST(ArtProvider, BundlesHoldEverySizeFromTheSmallestUp) {
    CArtProvider* art = CArtProvider::S_Get();
    // A size between two images starts at the next larger one, so 40 starts at 48. Above the
    // largest there is nothing to start from, and 100 still gets the 96 image.
    const std::pair<int, std::vector<int>> table[] = {
        {16, {16, 32, 48, 64, 96}}, {32, {32, 48, 64, 96}}, {40, {48, 64, 96}}, {100, {96}}};
    for (const auto& [smallest, sizes] : table) {
        const wxBitmapBundle bundle = art->GetBitmapBundle(Quarn::Art::kFolder, smallest);
        EXPECT_EQ(bundle.GetDefaultSize(), wxSize(sizes.front(), sizes.front())) << smallest;
        for (int size : sizes) {
            // Asking for exactly a held size must give that size back, whatever the default size
            // is.
            EXPECT_EQ(bundle.GetBitmap(wxSize(size, size)).GetSize(), wxSize(size, size)) << smallest;
        }
    }
    EXPECT_EQ(art->GetBitmapBundleVector16().size(), size_t(Quarn::Art::kIconCount));
    CArtProvider::S_Destroy();
}

TEST(ArtProvider, AFreshProviderAfterDestroyAndBrokenImagesGiveInvalidBitmaps) {
    CArtProvider::S_Get()->GetBitmap32(Quarn::Art::kTip);
    CArtProvider::S_Destroy();
    CArtProvider* fresh = CArtProvider::S_Get();
    EXPECT_NE(fresh, nullptr);
    CArtProvider::S_Destroy();
    // Starts like a PNG and then breaks off, so the decoder has to fail on the content.
    const unsigned char garbage[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    // Keeps the decoder's expected complaint out of the log.
    wxLogNull quiet;
    // The caller owns the result. A failed decode still gives an object, and only IsOk() tells
    // that it is unusable.
    const std::unique_ptr<wxBitmap> broken(Quarn::Art::CreateBitmapFromPng(garbage, sizeof garbage));
    EXPECT_FALSE(broken->IsOk());
}

} // namespace
