// Turning game file names into real paths on disk.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// A name under which a file can be opened: the name itself when it opens as a disk file or a
// volume entry, else the first existing file among the program's directory, then each
// directory of PATH and of DPATH (separated by ":" or ";") joined with the name. A name that
// starts with "." is an extension for the program's base name. None for an empty name.
std::optional<std::string> TBFindFile(std::string_view name);

// Makes the path the current directory; a path that names a file (its last component has a
// ".") makes the file's directory current instead.
bool TBSetMediaDirectory(std::string_view path);

// The absolute, normalised path of a name: a name starting with "/" or "\" stands by itself;
// otherwise it is joined to the directory (the current directory when none is given). A
// directory whose last component has a "." and that is no directory on disk names a file, and
// the file's own directory is used.
std::string TBFullPath(std::optional<std::string_view> directory, std::string_view name);
