// File names as the game writes them, mapped to real files. Inside the game names are
// case-insensitive and may use "\" or "/" as separator; here they become real paths.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Turns "\" into "/" and matches every component that exists on disk without regard to case.
// Components that do not exist (a file about to be created) are kept as written.
std::string ResolvePath(std::string_view name);

// fopen of the resolved name; the mode is a C stream mode ("rb", "wb", "r+b", ...).
std::FILE* OpenFile(std::string_view name, const char* mode);

bool FileExists(std::string_view name);       // a regular file
bool DirectoryExists(std::string_view name);
bool MakeDirectories(std::string_view name);  // like mkdir -p; true when it exists afterwards
bool RemoveFile(std::string_view name);

// Writes the bytes to a temporary file beside the target and renames it over the target, so
// a crash never leaves a half-written file.
bool WriteFileAtomically(std::string_view name, std::string_view bytes);
// The whole file, or false when it cannot be read.
bool ReadWholeFile(std::string_view name, std::string& bytes);

// Names (not paths) of the entries of a directory, sorted.
std::vector<std::string> ListDirectory(std::string_view name);

bool SetCurrentDirectory(std::string_view name);
std::string CurrentDirectory();
// Absolute path of a possibly relative name against the current directory (no resolution).
std::string AbsolutePath(std::string_view name);

std::string ProgramPath();       // the running program's file
std::string ProgramDirectory();  // its directory

// Where settings live: $PONDARA_CONFIG_DIR, else $XDG_CONFIG_HOME/pondara, else ~/.config/pondara.
// A relative directory in the environment is taken against the directory the program started
// in, not the current one.
std::string ConfigDirectory();
// The generated default data set (install/ and media/ below it): $PONDARA_DATA_DIR, else the
// data set next to the program's build tree, else $XDG_DATA_HOME/pondara; relative ones as above.
std::string DefaultDataDirectory();

}  // namespace plat
