#pragma once

#include <string>
#include <vector>

// A fresh folder for one test, removed with everything in it afterwards.
// Paths are program text: code page 932 with "\" or "/" between folders.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    // Writes the bytes as they stand (no line-end conversion).
    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;

private:
    std::string path_;
};
