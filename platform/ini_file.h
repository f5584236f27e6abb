// Settings files of the INI kind: "[section]" headers and "key=value" lines. Sections and keys
// are compared without regard to case; the first section of a name and the first key of a name
// in it count. Lines may end in CR LF, LF or CR. Changing a value keeps every other line of the
// file as it was, comments included, and its line ends, and the file is replaced atomically.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class IniFile {
 public:
  enum class LoadResult {
    kLoaded,
    kMissing,     // no such file: an empty document
    kUnreadable,  // exists but cannot be read, or is far too large for a settings file
  };

  // A settings file is small; anything larger is not one and is left alone.
  static constexpr size_t kMaxFileSize = 1 << 20;

  LoadResult Load(std::string_view path);
  void Parse(std::string_view text);
  // The document as it would be written.
  std::string Text() const;
  bool Save(std::string_view path) const;

  // The value with blanks around it trimmed and one pair of enclosing quotes removed; it ends
  // at a NUL byte. Nothing when the section or the key is missing.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  // Replaces the value or adds the key (and the section). Refuses names and values that would
  // change the file's structure (line breaks, NUL, "=" or a leading "[" or ";" in a key, "]" in
  // a section, an empty name).
  bool Set(std::string_view section, std::string_view key, std::string_view value);
  // Deletes every line of the key in the section.
  void Remove(std::string_view section, std::string_view key);

  // True once Set or Remove changed the document.
  bool Modified() const { return modified_; }

 private:
  struct Range {
    size_t header = 0;  // the section's header line
    size_t end = 0;     // one past its last line
  };
  std::optional<Range> FindSection(std::string_view section) const;
  std::optional<size_t> FindKey(const Range& range, std::string_view key) const;

  std::vector<std::string> lines_;  // without their line ends
  std::string line_end_ = "\n";     // the file's own: LF, CR LF or CR
  bool modified_ = false;
};

// One-shot access. A missing file reads as empty. Writing creates the file when it is missing
// (not its directory); a file that exists but cannot be read is never replaced. A value of
// nothing deletes the key.
std::optional<std::string> ReadIniValue(std::string_view path, std::string_view section, std::string_view key);
bool WriteIniValue(std::string_view path, std::string_view section, std::string_view key,
                   std::optional<std::string_view> value);

}  // namespace plat
