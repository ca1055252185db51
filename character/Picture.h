#pragma once

#include <memory>
#include <string>

struct HDC__;         // a Windows device context (HDC); only the Windows build paints
struct PictureImage;  // a loaded image: on Windows a memory context with its bitmap

// A character's portrait: the path that the user picked (or the character
// file gave) and the image loaded from it.
class Picture {
public:
    // Keeps the path even when nothing loads from it, so it is saved again.
    // Tries a bitmap resource of the program, a BMP file, then JPEG.
    void Load(const std::string& path);
    // Keeps the path without loading anything: the picture has no image.
    void Keep(const std::string& path);
    // The whole image, stretched opaquely into the rectangle; nothing when
    // there is no image.
    void Draw(HDC__* target, int x, int y, int width, int height) const;

    bool HasImage() const { return image != nullptr; }
    int ImageWidth() const;
    int ImageHeight() const;

    std::string fileName;
    // Copies share one image, which is released when its last holder lets
    // go of it or loads another path.
    std::shared_ptr<const PictureImage> image;
};

// The platform's loader: the image at a path, or null.
std::shared_ptr<const PictureImage> LoadPictureImage(const std::string& path);
