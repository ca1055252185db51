#include <vector>

#include "character/Picture.h"
#include "character/PictureDecoder.h"

// Without GDI an image is its decoded pixels, so the core can be tested
// natively; there is nothing to paint on.
struct PictureImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
};

std::shared_ptr<const PictureImage> LoadPictureImage(const std::string& path) {
    auto image = std::make_shared<PictureImage>();
    const PixelAllocator allocate = [&image](int width, int height) {
        image->width = width;
        image->height = height;
        image->pixels.assign(static_cast<std::size_t>(RowStride(width) * height), 0);
        return image->pixels.data();
    };
    if (DecodeBmpFile(path, allocate) || DecodeJpegFile(path, allocate)) return image;
    return nullptr;
}

void Picture::Draw(HDC__*, int, int, int, int) const {}

int Picture::ImageWidth() const { return image ? image->width : 0; }
int Picture::ImageHeight() const { return image ? image->height : 0; }
