/*
 * Turns embedded PNG data into bitmaps on first request and keeps them. Each bitmap has one slot
 * in m_bitmaps, found by size index and icon, and the image lists and bundles are built from those
 * slots. What the getters return by pointer belongs to the provider and ends with S_Destroy, while
 * CreateBitmapFromPng keeps nothing.
 */
#include "lib/widget/art/ArtProvider.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/mstream.h>
#include <wx/window.h>

namespace Quarn::Art {

namespace {

CArtProvider* s_provider = nullptr;

// The slots of the images of double size: 16 -> 32, 32 -> 64, 48 -> 96.
constexpr int kDoubleSize[3] = {1, 3, 4};

// A size index picks the same row here, in s_kSizePng and in kSizes, so index 3 means 64 pixels in
// each; their orders must agree.
const unsigned char* const* const s_kPtrPng[5] = {s_kPtrPng16, s_kPtrPng32, s_kPtrPng48, s_kPtrPng64,
                                                  s_kPtrPng96};
const uint32_t* const s_kSizePng[5] = {s_kSizePng16, s_kSizePng32, s_kSizePng48, s_kSizePng64, s_kSizePng96};

wxImage DecodePng(const unsigned char* png, uint32_t length) {
    // LoadFile fails without a PNG handler, and the check keeps later calls from adding another
    // one.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) {
        wxImage::AddHandler(new wxPNGHandler);
    }
    wxMemoryInputStream stream(png, length);
    wxImage image;
    image.LoadFile(stream, wxBITMAP_TYPE_PNG, 0);
    return image;
}

wxBitmap* BitmapFromPng(int size, EIcon icon, double scale) {
    const wxImage image = DecodePng(s_kPtrPng[size][icon], s_kSizePng[size][icon]);
    return image.IsOk() ? new wxBitmap(image, wxBITMAP_SCREEN_DEPTH, scale) : new wxBitmap;
}

double TopWindowScale() {
    // Without an application or a top window the scale counts as 1, which selects the image of the
    // size asked for.
    const wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    return top ? top->GetContentScaleFactor() : 1.0;
}

} // namespace

wxBitmap* CreateBitmapFromPng(const unsigned char* png, uint32_t length) {
    const wxImage image = DecodePng(png, length);
    return image.IsOk() ? new wxBitmap(image, wxBITMAP_SCREEN_DEPTH, 1.0) : new wxBitmap;
}

CArtProvider* CArtProvider::S_Get() {
    static CExitHook s_exitHook;
    if (!s_provider) {
        s_provider = new CArtProvider;
    }
    return s_provider;
}

void CArtProvider::S_Destroy() {
    delete s_provider;
    s_provider = nullptr;
}

CArtProvider::~CArtProvider() {
    for (auto& slots : m_bitmaps) {
        for (wxBitmap* bitmap : slots) {
            delete bitmap;
        }
    }
    for (wxImageList* list : m_imageLists) {
        delete list;
    }
}

const wxBitmap* CArtProvider::Bitmap(int size, EIcon icon) {
    // The reference lets the assignment below fill the slot itself; at() throws on an index out of
    // range.
    wxBitmap*& slot = m_bitmaps.at(size).at(icon);
    if (!slot) {
        slot = BitmapFromPng(size, icon, 1.0);
    }
    return slot;
}

const wxBitmap* CArtProvider::ScaledBitmap(int size, EIcon icon) {
    wxBitmap*& slot = m_bitmaps.at(size).at(icon);
    if (!slot) {
        const double scale = TopWindowScale();
        // At scale 2, size index 0 takes the 32-pixel image, which then measures 16 logical
        // pixels; at scale 1.25 it takes the 16-pixel image.
        slot = scale >= 1.5 ? BitmapFromPng(kDoubleSize[size], icon, scale) : BitmapFromPng(size, icon, 1.0);
    }
    return slot;
}

wxImageList* CArtProvider::ImageList(int size) {
    wxImageList*& list = m_imageLists.at(size);
    if (!list) {
        const int pixels = kSizes[size];
        list = new wxImageList(pixels, pixels, true, kIconCount);
        // Adding in ascending order to an empty list makes an icon's position its EIcon value.
        for (int icon = 0; icon < kIconCount; ++icon) {
            wxIcon converted;
            converted.CopyFromBitmap(*Bitmap(size, EIcon(icon)));
            list->Add(converted);
        }
    }
    return list;
}

wxImageList* CArtProvider::GetImageList16() {
    return ImageList(0);
}

wxImageList* CArtProvider::GetImageList32() {
    return ImageList(1);
}

wxBitmapBundle CArtProvider::GetBitmapBundle(EIcon icon, int smallest) {
    wxVector<wxBitmap> bitmaps;
    for (size_t size = 0; size < kSizes.size(); ++size) {
        // A smallest of 32 collects 32, 48, 64 and 96; the second test still yields the 96-pixel
        // image when smallest is above 96.
        if (smallest <= kSizes[size] || size + 1 == kSizes.size()) {
            bitmaps.push_back(*Bitmap(int(size), icon));
        }
    }
    return wxBitmapBundle::FromBitmaps(bitmaps);
}

std::vector<wxBitmapBundle> CArtProvider::GetBitmapBundleVector16() {
    std::vector<wxBitmapBundle> bundles;
    for (int icon = 0; icon < kIconCount; ++icon) {
        bundles.push_back(GetBitmapBundle16(EIcon(icon)));
    }
    return bundles;
}

} // namespace Quarn::Art
