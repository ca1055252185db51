#include "character/Picture.h"

void Picture::Load(const std::string& path) {
    fileName = path;
    // This holder lets go of its old image before loading: a path that
    // fails leaves no image behind, and a path loaded again is decoded again.
    image.reset();
    if (path.empty()) return;
    image = LoadPictureImage(path);
}

void Picture::Keep(const std::string& path) {
    fileName = path;
    image.reset();
}
