/*
 * Loads a portrait into a GDI bitmap held in a memory device context and paints it stretched onto
 * a target context. LoadPictureImage tries, in turn, a bitmap resource, a BMP file, then a JPEG
 * resource or file; the decoders write straight into a DIB section that the allocator creates. The
 * bitmap stays selected into the context for the image's whole life, and its BITMAP header
 * supplies the size used by Draw and the size getters.
 */
#include "character/PictureWindows.h"

#include <type_traits>
#include <utility>

#include "character/Picture.h"
#include "character/PictureDecoder.h"
#include "window/Win32Handles.h"

static_assert(std::is_same_v<HDC, HDC__*>, "Picture::Draw takes an HDC");

namespace {

// A 24-bit bottom-up DIB section of the given size, for a decoder to fill.
unsigned char* CreateDib(int width, int height, GdiBitmap& bitmap) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    // A positive height makes the section bottom-up, the layout the decoders write.
    bitmap = GdiBitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    return bitmap.Get() ? static_cast<unsigned char*>(bits) : nullptr;
}

PixelAllocator DibAllocator(GdiBitmap& bitmap) {
    // The lambda keeps a reference to `bitmap`, so it must not be used after `bitmap` is gone.
    return [&bitmap](int width, int height) { return CreateDib(width, height, bitmap); };
}

}  // namespace

// The memory context owns the bitmap selected into it. Members go in reverse
// order: the context's own bitmap goes back in, then the context and the
// image are deleted.
struct PictureImage {
    PictureImage(GdiBitmap image, MemoryDc memory)
        : bitmap(std::move(image)), context(std::move(memory)), selection(context.Get(), bitmap.Get()) {
        GetObjectA(bitmap.Get(), sizeof header, &header);
    }

    GdiBitmap bitmap;
    MemoryDc context;
    SelectedObject selection;
    BITMAP header{};
};

HBITMAP LoadJpegBitmap(const std::string& name) {
    GdiBitmap bitmap;
    const PixelAllocator allocate = DibAllocator(bitmap);
    HMODULE module = GetModuleHandleA(nullptr);
    bool decoded = false;
    // Once a resource of that name is found, its decode result stands; the file is read only when
    // no such resource exists.
    if (HRSRC resource = FindResourceA(module, name.c_str(), MAKEINTRESOURCEA(23))) {
        HGLOBAL loaded = LoadResource(module, resource);
        const void* data = loaded ? LockResource(loaded) : nullptr;
        decoded = data && DecodeJpeg(static_cast<const unsigned char*>(data), SizeofResource(module, resource), allocate);
    } else {
        decoded = DecodeJpegFile(name, allocate);
    }
    // The DIB is handed to the caller only after a full decode.
    return decoded ? bitmap.Release() : nullptr;
}

std::shared_ptr<const PictureImage> LoadPictureImage(const std::string& path) {
    GdiBitmap bitmap(LoadBitmapA(GetModuleHandleA(nullptr), path.c_str()));
    // A failed decode may already have created a DIB through the allocator; resetting `bitmap`
    // keeps the JPEG attempt from taking that half-filled image.
    if (!bitmap.Get() && !DecodeBmpFile(path, DibAllocator(bitmap))) bitmap = GdiBitmap();
    if (!bitmap.Get()) bitmap = GdiBitmap(LoadJpegBitmap(path));
    if (!bitmap.Get()) return nullptr;
    MemoryDc memory(CreateCompatibleDC(nullptr));
    if (!memory.Get()) return nullptr;
    auto image = std::make_shared<const PictureImage>(std::move(bitmap), std::move(memory));
    return image->selection.Selected() ? image : nullptr;
}

void Picture::Draw(HDC target, int x, int y, int width, int height) const {
    if (!image) return;
    // With a constant alpha of 255 and no per-pixel alpha, this copies the whole image, stretched
    // to the target rectangle.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, 0};
    AlphaBlend(target, x, y, width, height, image->context.Get(), 0, 0, image->header.bmWidth,
               image->header.bmHeight, blend);
}

int Picture::ImageWidth() const { return image ? image->header.bmWidth : 0; }
int Picture::ImageHeight() const { return image ? image->header.bmHeight : 0; }
