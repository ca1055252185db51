#include "character/PictureWindows.h"

#include <type_traits>
#include <utility>

#include "character/Picture.h"
#include "character/PictureDecoder.h"

static_assert(std::is_same_v<HDC, HDC__*>, "Picture::Draw takes an HDC");

namespace {

// A bitmap that is deleted with its holder unless released; move-only.
class OwnedBitmap {
public:
    OwnedBitmap() = default;
    explicit OwnedBitmap(HBITMAP handle) : handle_(handle) {}
    ~OwnedBitmap() {
        if (handle_) DeleteObject(handle_);
    }
    OwnedBitmap(OwnedBitmap&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    OwnedBitmap& operator=(OwnedBitmap&& other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    OwnedBitmap(const OwnedBitmap&) = delete;
    OwnedBitmap& operator=(const OwnedBitmap&) = delete;

    HBITMAP Get() const { return handle_; }
    HBITMAP Release() { return std::exchange(handle_, nullptr); }

private:
    HBITMAP handle_ = nullptr;
};

// A memory device context, deleted with its holder; move-only.
class MemoryDc {
public:
    explicit MemoryDc(HDC handle) : handle_(handle) {}
    ~MemoryDc() {
        if (handle_) DeleteDC(handle_);
    }
    MemoryDc(MemoryDc&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    MemoryDc& operator=(MemoryDc&&) = delete;
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;

    HDC Get() const { return handle_; }

private:
    HDC handle_;
};

// Selects an object into a context and puts the previous one back when it
// goes, so that the object can then be deleted.
class Selection {
public:
    Selection(HDC context, HGDIOBJ object) : context_(context), previous_(SelectObject(context, object)) {}
    ~Selection() {
        if (previous_) SelectObject(context_, previous_);
    }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

    bool Selected() const { return previous_ != nullptr; }

private:
    HDC context_;
    HGDIOBJ previous_;
};

// A 24-bit bottom-up DIB section of the given size, for a decoder to fill.
unsigned char* CreateDib(int width, int height, OwnedBitmap& bitmap) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap = OwnedBitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    return bitmap.Get() ? static_cast<unsigned char*>(bits) : nullptr;
}

PixelAllocator DibAllocator(OwnedBitmap& bitmap) {
    return [&bitmap](int width, int height) { return CreateDib(width, height, bitmap); };
}

}  // namespace

// The memory context owns the bitmap selected into it. Members go in reverse
// order: the context's own bitmap goes back in, then the context and the
// image are deleted.
struct PictureImage {
    PictureImage(OwnedBitmap image, MemoryDc memory)
        : bitmap(std::move(image)), context(std::move(memory)), selection(context.Get(), bitmap.Get()) {
        GetObjectA(bitmap.Get(), sizeof header, &header);
    }

    OwnedBitmap bitmap;
    MemoryDc context;
    Selection selection;
    BITMAP header{};
};

HBITMAP LoadJpegBitmap(const std::string& name) {
    OwnedBitmap bitmap;
    const PixelAllocator allocate = DibAllocator(bitmap);
    HMODULE module = GetModuleHandleA(nullptr);
    bool decoded = false;
    if (HRSRC resource = FindResourceA(module, name.c_str(), MAKEINTRESOURCEA(23))) {
        HGLOBAL loaded = LoadResource(module, resource);
        const void* data = loaded ? LockResource(loaded) : nullptr;
        decoded = data && DecodeJpeg(static_cast<const unsigned char*>(data), SizeofResource(module, resource), allocate);
    } else {
        decoded = DecodeJpegFile(name, allocate);
    }
    return decoded ? bitmap.Release() : nullptr;
}

std::shared_ptr<const PictureImage> LoadPictureImage(const std::string& path) {
    OwnedBitmap bitmap(LoadBitmapA(GetModuleHandleA(nullptr), path.c_str()));
    if (!bitmap.Get() && !DecodeBmpFile(path, DibAllocator(bitmap))) bitmap = OwnedBitmap();
    if (!bitmap.Get()) bitmap = OwnedBitmap(LoadJpegBitmap(path));
    if (!bitmap.Get()) return nullptr;
    MemoryDc memory(CreateCompatibleDC(nullptr));
    if (!memory.Get()) return nullptr;
    auto image = std::make_shared<const PictureImage>(std::move(bitmap), std::move(memory));
    return image->selection.Selected() ? image : nullptr;
}

void Picture::Draw(HDC target, int x, int y, int width, int height) const {
    if (!image) return;
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, 0};
    AlphaBlend(target, x, y, width, height, image->context.Get(), 0, 0, image->header.bmWidth,
               image->header.bmHeight, blend);
}

int Picture::ImageWidth() const { return image ? image->header.bmWidth : 0; }
int Picture::ImageHeight() const { return image ? image->header.bmHeight : 0; }
