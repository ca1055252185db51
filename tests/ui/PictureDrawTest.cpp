/*
 * Tests that Picture loads the same 8-pixel bitmap and 16-pixel JPEG from embedded resources and
 * from files copied into a temporary folder. Each test draws into a white 32 × 32 canvas and
 * samples pixels near the top and bottom to check that the image is stretched and upright. Other
 * tests check which source wins when a file and a resource share a name, check the DIB that
 * LoadJpegBitmap returns, and check that a failed load draws nothing while a copy keeps its own
 * image.
 */
#include <gtest/gtest.h>
#include <windows.h>

// libjpeg after the Windows headers: its "boolean" must agree with theirs.
#include <cstdio>

#include <jpeglib.h>

#include <string>
#include <vector>

#include "character/Picture.h"
#include "character/PictureWindows.h"
#include "tests/support/TempFolder.h"

namespace {

// The build stops here if the boolean type that jpeglib.h sees is not one byte wide.
static_assert(sizeof(boolean) == 1, "libjpeg's boolean is the Windows one");

// The bytes of one of the test program's resources.
std::string ResourceBytes(const char* name, LPCSTR type) {
    // A null module name gives the test executable itself; a missing resource yields an empty
    // string.
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC resource = FindResourceA(module, name, type);
    if (!resource) return std::string();
    const char* data = static_cast<const char*>(LockResource(LoadResource(module, resource)));
    return std::string(data, SizeofResource(module, resource));
}

// A white 32 × 32 canvas: a memory context with a 32-bit DIB section.
class Canvas {
public:
    Canvas() {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = 32;
        // A negative height makes the section top-down, so GetPixel's row 4 is near the top of the
        // canvas.
        info.bmiHeader.biHeight = -32;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        // dc already holds a context here, because member initializers run before the constructor
        // body.
        previous_ = SelectObject(dc, bitmap_);
        const RECT all{0, 0, 32, 32};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~Canvas() {
        // The bitmap is swapped out of the context before it is deleted, then the context goes
        // last.
        SelectObject(dc, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    const HDC dc = CreateCompatibleDC(nullptr);

private:
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

// Compares the red, green and blue bytes within 12 each, to allow for JPEG loss and stretch
// blending: RGB(245,6,0) counts as red, but RGB(240,0,0) does not, since 255 − 240 = 15.
bool Near(COLORREF actual, COLORREF expected) {
    for (int shift : {0, 8, 16}) {
        // The shift binds tighter than the mask, so this reads (actual >> shift) & 0xFF.
        const int a = actual >> shift & 0xFF, e = expected >> shift & 0xFF;
        if (a - e > 12 || e - a > 12) return false;
    }
    return true;
}

constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kWhite = RGB(255, 255, 255);

class PictureDraw : public ::testing::Test {
protected:
    void SetUp() override {
        // The embedded images are written to disk so that loading by file path can be tested too.
        folder.Write("portrait.bmp", ResourceBytes("PICTUREBMPFILE", MAKEINTRESOURCEA(10)));
        folder.Write("portrait.jpg", ResourceBytes("PICTUREJPEG", MAKEINTRESOURCEA(23)));
    }

    TempFolder folder;
};

TEST_F(PictureDraw, EverySourceDrawsStretchedAndUpright) {
    struct Case {
        const char* name;
        std::string path;
        int width;
    };
    // The images are square, so each width also serves as the expected height.
    const std::vector<Case> cases = {
        {"bitmap resource", "PICTUREBITMAP", 8},
        {"JPEG resource", "PICTUREJPEG", 16},
        {"BMP file", folder.File("portrait.bmp"), 8},
        {"JPEG file", folder.File("portrait.jpg"), 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture picture;
        picture.Load(c.path);
        ASSERT_TRUE(picture.HasImage());
        EXPECT_EQ(picture.ImageWidth(), c.width);
        EXPECT_EQ(picture.ImageHeight(), c.width);
        Canvas canvas;
        picture.Draw(canvas.dc, 0, 0, 32, 32);
        // After stretching to 32 rows, row 4 falls in the image's top band and row 28 in its
        // bottom band, so red over blue shows the image was not flipped.
        EXPECT_TRUE(Near(GetPixel(canvas.dc, 16, 4), kRed)) << std::hex << GetPixel(canvas.dc, 16, 4);
        EXPECT_TRUE(Near(GetPixel(canvas.dc, 16, 28), kBlue)) << std::hex << GetPixel(canvas.dc, 16, 28);
    }
}

TEST_F(PictureDraw, ResourcesComeBeforeFilesAndBitmapsBeforeJpeg) {
    // Files named like the resources, holding the other kind of image.
    folder.Write("PICTUREBITMAP", ResourceBytes("PICTUREJPEG", MAKEINTRESOURCEA(23)));
    // Each file holds the other format, so the loaded width (8 for the bitmap, 16 for the JPEG)
    // shows which source won.
    folder.Write("PICTUREJPEG", ResourceBytes("PICTUREBMPFILE", MAKEINTRESOURCEA(10)));
    char previous[MAX_PATH] = "";
    GetCurrentDirectoryA(MAX_PATH, previous);
    // Bare names resolve against the current directory, so it points at the temporary folder only
    // while loading.
    ASSERT_TRUE(SetCurrentDirectoryA(folder.Path().c_str()));
    Picture bitmapName, jpegName;
    bitmapName.Load("PICTUREBITMAP");
    jpegName.Load("PICTUREJPEG");
    // The directory is restored before any expectation, so later tests see the original one.
    SetCurrentDirectoryA(previous);
    EXPECT_EQ(bitmapName.ImageWidth(), 8);  // the bitmap resource, not the JPEG file
    EXPECT_EQ(jpegName.ImageWidth(), 8);    // the BMP file, not the JPEG resource
}

TEST_F(PictureDraw, JpegBitmapIsA24BitBottomUpSectionInBlueGreenRed) {
    HBITMAP bitmap = LoadJpegBitmap(folder.File("portrait.jpg"));
    ASSERT_NE(bitmap, nullptr);
    DIBSECTION section{};
    ASSERT_EQ(GetObjectA(bitmap, sizeof section, &section), static_cast<int>(sizeof section));
    EXPECT_EQ(section.dsBm.bmWidth, 16);
    EXPECT_EQ(section.dsBm.bmBitsPixel, 24);
    // A positive height means the rows are stored bottom-up, so the top line starts at row 15.
    EXPECT_EQ(section.dsBmih.biHeight, 16);
    // The top line is the last memory row; its first pixel is red.
    const unsigned char* top = static_cast<const unsigned char*>(section.dsBm.bmBits) + 15 * section.dsBm.bmWidthBytes;
    // 24-bit DIB pixels are stored blue, green, red, so the bytes are reversed to build the
    // COLORREF.
    EXPECT_TRUE(Near(RGB(top[2], top[1], top[0]), kRed));
    DeleteObject(bitmap);

    // Both a BMP file and a missing file must yield no bitmap.
    EXPECT_EQ(LoadJpegBitmap(folder.File("portrait.bmp")), nullptr);
    EXPECT_EQ(LoadJpegBitmap(folder.File("missing.jpg")), nullptr);
}

TEST_F(PictureDraw, NoImagePaintsNothingAndCopiesOutliveTheOriginal) {
    Picture original;
    original.Load(folder.File("missing.jpg"));
    Canvas blank;
    original.Draw(blank.dc, 0, 0, 32, 32);
    // An exact match to white shows that nothing at all was painted.
    EXPECT_EQ(GetPixel(blank.dc, 16, 4), kWhite);

    original.Load(folder.File("portrait.jpg"));
    const Picture copy = original;
    // Emptying the original must not affect the copy, which must still draw red at the top.
    original.Load("");
    Canvas canvas;
    copy.Draw(canvas.dc, 0, 0, 32, 32);
    EXPECT_TRUE(Near(GetPixel(canvas.dc, 16, 4), kRed));
}

}  // namespace
