#!/usr/bin/env bash
# The Windows package as its users get it:
#   bash PackageTest.sh ZIP TEST_PROGRAM OBJDUMP CMAKE
# unpacks the zip into a fresh folder, checks that the programs there need
# no DLL beyond Windows' own, then runs TEST_PROGRAM (tests/ui/PackageTest)
# under Wine on that folder: what the zip holds, and each program started
# from the folder showing the sample database.
source "$(dirname "$0")/ScriptTestSupport.sh"
zip="$1"
test_program="$2"
objdump="$3"
cmake="$4"

# Shipped with every Windows: anything else would have to ship in the zip.
system_dlls=(advapi32.dll comctl32.dll comdlg32.dll gdi32.dll imm32.dll kernel32.dll msimg32.dll msvcrt.dll
  ole32.dll oleaut32.dll shell32.dll shlwapi.dll user32.dll uxtheme.dll version.dll winmm.dll ws2_32.dll)
is_system_dll() { printf '%s\n' "${system_dlls[@]}" | grep -qxF "$1"; }

folder="$root/unpacked"
mkdir "$folder"
# File names in the zip are UTF-8: unpack them in a UTF-8 locale.
(cd "$folder" && LC_ALL=C.UTF-8 "$cmake" -E tar xf "$zip")
for program in sheetwright.exe datawright.exe; do
  imports="$("$objdump" -p "$folder/$program" | sed -n 's/^\tDLL Name: //p' | tr '[:upper:]' '[:lower:]')"
  check "$program imports DLLs" test -n "$imports"
  for dll in $imports; do
    check "$program imports $dll, a DLL of Windows itself" is_system_dll "$dll"
  done
done

check "the package's programs start from the unpacked folder" \
  env SW_PACKAGE_ZIP="$zip" SW_PACKAGE_DIR="$folder" "$source_dir/tools/wine-run" "$test_program" --gtest_color=no
finish
