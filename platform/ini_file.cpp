/*
 * Keeps a settings document as a list of lines and scans that list afresh for each lookup, so
 * there is no index to keep in step with edits. Load reads a regular file and passes its bytes to
 * Parse, which splits them; Get, Set and Remove first narrow the search to one section with
 * FindSection and then match keys inside it. Edits change the list and set a flag, and Text joins
 * the lines again for Save. The free functions at the end run a whole cycle per call and save only
 * if something changed.
 */
#include "platform/ini_file.h"

#include <sys/stat.h>
#include <strings.h>

#include <cstdio>

#include "platform/files.h"

namespace plat {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The sizes are compared first because views are not NUL-terminated; equal sizes give strncasecmp
// a bound that holds for both.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The explicit length 3 keeps the NUL in the set; a view made from the bare literal would stop in
// front of it.
bool HasLineBreakOrNul(std::string_view text) { return text.find_first_of(std::string_view("\r\n\0", 3)) != text.npos; }

// The name of a "[name]" line.
std::optional<std::string_view> SectionOf(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  // The name ends at the first "]" and the rest of the line is ignored, so "[ Pondara ]  ; note"
  // gives "Pondara".
  const size_t close = line.find(']');
  if (close == line.npos) return std::nullopt;
  return Trim(line.substr(1, close - 1));
}

// Reads front(), so the text must not be empty; both callers test that first.
bool IsComment(std::string_view trimmed) { return trimmed.front() == ';' || trimmed.front() == '#'; }

// The key of a "key=value" line; comments and lines without "=" have none.
std::optional<std::string_view> KeyOf(std::string_view line) {
  line = Trim(line);
  if (line.empty() || IsComment(line) || line.front() == '[') return std::nullopt;
  const size_t equals = line.find('=');
  if (equals == line.npos) return std::nullopt;
  const std::string_view key = Trim(line.substr(0, equals));
  if (key.empty()) return std::nullopt;
  return key;
}

// Expects a line in which KeyOf found a key. Without an "=", npos + 1 would wrap to 0 and the
// whole line would come back as the value.
std::string_view ValueOf(std::string_view line) {
  std::string_view value = line.substr(line.find('=') + 1);
  value = Trim(value.substr(0, value.find('\0')));
  // The size test keeps a value that is a single quote character, which would otherwise count as
  // its own closing quote.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

// Quotes a value that reading would otherwise change (blanks at its ends, enclosing quotes).
std::string EncodeValue(std::string_view value) {
  if (value.empty()) return {};
  // ValueOf strips one pair of quotes, so one extra pair is enough: "a" with its quotes is stored
  // as ""a"" and reads back with them. A lone quote needs none.
  const bool needs_quotes = IsBlank(value.front()) || IsBlank(value.back()) ||
                            ((value.front() == '"' || value.front() == '\'') && value.size() >= 2 &&
                             value.back() == value.front());
  return needs_quotes ? "\"" + std::string(value) + "\"" : std::string(value);
}

// Accepts a name only if SectionOf would return it unchanged from the header line that Set writes.
bool ValidSection(std::string_view section) {
  return !section.empty() && Trim(section) == section && section.find(']') == section.npos &&
         !HasLineBreakOrNul(section);
}

bool ValidKey(std::string_view key) {
  return !key.empty() && Trim(key) == key && key.find('=') == key.npos && key.front() != '[' &&
         !IsComment(key) && !HasLineBreakOrNul(key);
}

}  // namespace

IniFile::LoadResult IniFile::Load(std::string_view path) {
  // Emptied before anything can fail, so a missing or unreadable file leaves an empty document and
  // not the previous one.
  Parse({});
  const std::string real = ResolvePath(path);
  struct stat st;
  if (real.empty() || ::stat(real.c_str(), &st) != 0) return LoadResult::kMissing;
  if (!S_ISREG(st.st_mode) || size_t(st.st_size) > kMaxFileSize) return LoadResult::kUnreadable;
  std::FILE* file = std::fopen(real.c_str(), "rb");
  if (!file) return LoadResult::kUnreadable;
  // Reads at most one byte past the limit, in case the file grew since it was measured.
  std::string bytes;
  char chunk[16384];
  size_t got = 0;
  while (bytes.size() <= kMaxFileSize && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    bytes.append(chunk, got);
  }
  // fread returns 0 both at the end and on an error; only ferror tells them apart, and it has to
  // be asked before the stream is closed.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed || bytes.size() > kMaxFileSize) return LoadResult::kUnreadable;
  Parse(bytes);
  return LoadResult::kLoaded;
}

void IniFile::Parse(std::string_view text) {
  lines_.clear();
  modified_ = false;
  // A line ends at CR LF, LF or a CR alone; the file's first line end is the one it is
  // written back with.
  line_end_ = "\n";
  bool line_end_seen = false;
  size_t start = 0;
  while (start < text.size()) {
    const size_t brk = text.find_first_of("\r\n", start);
    lines_.emplace_back(text.substr(start, (brk == text.npos ? text.size() : brk) - start));
    if (brk == text.npos) break;
    // compare stops at the end of the text, so a CR as the very last byte counts as a line end of
    // length 1. In "A\r\nB" the break is at 1, its length is 2 and the next line starts at 3.
    const size_t length = text.compare(brk, 2, "\r\n") == 0 ? 2 : 1;
    if (!line_end_seen) line_end_ = std::string(text.substr(brk, length));
    line_end_seen = true;
    start = brk + length;
  }
}

std::string IniFile::Text() const {
  std::string text;
  for (const std::string& line : lines_) {
    text += line;
    text += line_end_;
  }
  return text;
}

bool IniFile::Save(std::string_view path) const { return WriteFileAtomically(path, Text()); }

std::optional<IniFile::Range> IniFile::FindSection(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    const auto name = SectionOf(lines_[i]);
    if (!name || !SameName(*name, section)) continue;
    // For the lines "[P]", "A=1", "[Q]" the range of P is header 0, end 2.
    Range range{i, i + 1};
    while (range.end < lines_.size() && !SectionOf(lines_[range.end])) ++range.end;
    return range;
  }
  return std::nullopt;
}

std::optional<size_t> IniFile::FindKey(const Range& range, std::string_view key) const {
  for (size_t i = range.header + 1; i < range.end; ++i) {
    const auto name = KeyOf(lines_[i]);
    if (name && SameName(*name, key)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> IniFile::Get(std::string_view section, std::string_view key) const {
  const auto range = FindSection(section);
  if (!range) return std::nullopt;
  const auto line = FindKey(*range, key);
  if (!line) return std::nullopt;
  return std::string(ValueOf(lines_[*line]));
}

bool IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
  // Checked before any line is touched, so a refused call leaves the document and its flag as they
  // were.
  if (!ValidSection(section) || !ValidKey(key) || HasLineBreakOrNul(value)) return false;
  const std::string line = std::string(key) + "=" + EncodeValue(value);
  const auto range = FindSection(section);
  if (!range) {
    // Puts a blank line before the new section, unless the document is empty or already ends in a
    // blank line.
    if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.emplace_back();
    lines_.push_back("[" + std::string(section) + "]");
    lines_.push_back(line);
    modified_ = true;
    return true;
  }
  if (const auto existing = FindKey(*range, key)) {
    // The whole line is rewritten, so "Music = 1" set as MUSIC to 0 becomes "MUSIC=0". An
    // identical line is not a change and causes no save later.
    if (lines_[*existing] != line) {
      lines_[*existing] = line;
      modified_ = true;
    }
    return true;
  }
  // A new key goes after the section's last key, so that comments and blank lines that lead
  // into the next section stay with it.
  size_t insert_at = range->header + 1;
  for (size_t i = range->header + 1; i < range->end; ++i) {
    if (KeyOf(lines_[i])) insert_at = i + 1;
  }
  lines_.insert(lines_.begin() + ptrdiff_t(insert_at), line);
  modified_ = true;
  return true;
}

void IniFile::Remove(std::string_view section, std::string_view key) {
  const auto range = FindSection(section);
  if (!range) return;
  // Runs from the back, so an erase only shifts lines already visited and the indexes still to
  // come stay right. The last index tried is header + 1.
  for (size_t i = range->end; i-- > range->header + 1;) {
    const auto name = KeyOf(lines_[i]);
    if (name && SameName(*name, key)) {
      lines_.erase(lines_.begin() + ptrdiff_t(i));
      modified_ = true;
    }
  }
}

std::optional<std::string> ReadIniValue(std::string_view path, std::string_view section, std::string_view key) {
  IniFile file;
  if (file.Load(path) != IniFile::LoadResult::kLoaded) return std::nullopt;
  return file.Get(section, key);
}

bool WriteIniValue(std::string_view path, std::string_view section, std::string_view key,
                   std::optional<std::string_view> value) {
  IniFile file;
  // A missing file passes this test and goes on as an empty document, which is how a new file
  // comes about.
  if (file.Load(path) == IniFile::LoadResult::kUnreadable) return false;
  if (value) {
    if (!file.Set(section, key, *value)) return false;
  } else {
    file.Remove(section, key);
  }
  // Without a change nothing is written, so deleting a key from a missing file succeeds and
  // creates no file.
  return !file.Modified() || file.Save(path);
}

}  // namespace plat
