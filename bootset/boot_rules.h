// What BOOTSET does to the lines of C:\AUTOEXEC.BAT and what C:\MENU.BAT
// holds: pure rules over line tables.
//
// The original kept boot-file lines of at most 127 characters. A changed
// line keeps all of its text here, so no line of a user's boot file is ever
// shortened; the prefix tests are the same on the whole line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bootset {

using BootTable = std::vector<std::string>;

// More lines than this in C:\AUTOEXEC.BAT are refused (fatal end).
inline constexpr std::size_t kBootLinesCapacity = 345;
// The shell check looks at this many lines at the end of the file.
inline constexpr std::size_t kShellCheckLines = 5;
// What the search-path test sees of PATH.
inline constexpr std::size_t kPathCompareLength = 127;

// Of the last five lines, each whose upper case (a-z only) begins with
// "NC", "WIN" or "DOSSHELL" becomes "REM " followed by that upper case.
void CommentOutShells(BootTable& lines);

// Every line beginning with "PATH" (exactly) becomes "PATH C:\;" followed
// by the line without its first five characters: PATH=C:\DOS becomes
// PATH C:\;C:\DOS. Lines beginning with path, Path or SET PATH stay.
// Whether any line changed.
bool ExtendSearchPath(BootTable& lines);

// Whether "C:\;" occurs in the first 127 characters of the search path.
bool SearchPathHasRoot(std::string_view path);

// The five lines of C:\MENU.BAT for the menu on `drive`.
BootTable MenuBatLines(char drive);

// Upper case of a-z only; every other byte stays.
std::string UpperAscii(std::string_view s);

}  // namespace bootset
