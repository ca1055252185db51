#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "tests/ui/ProgramDriver.h"

// The Windows package as its users get it (tests/tools/PackageTest.sh
// unpacks it into a fresh folder first and names both in the environment).
class PackageTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the unpacked program in its own folder, as a double click
    // does, and waits for its main window.
    HWND Start(const char* program, const char* windowClass);
    // Closes the program as its close box does, answering Yes; it ends with
    // 0 and, having only shown the data, has written nothing.
    void CloseAndCheckNothingWritten(HWND window);

    std::string zip;
    std::string folder;
    std::string sample;
    std::filesystem::path previous;
    RunningProgram running;
};
