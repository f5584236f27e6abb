/*
 * Decodes text files into blocks of 0-terminated strings and answers lookups by number across the
 * loaded tables. Load lets Read decode a table before it appends it to g_tables, so a number
 * lookup never meets a table that failed to read. The static lookups ask Covering for one table
 * and then work with indices inside that table alone. The destructor takes the table out of
 * g_tables and clears g_game_table, after which GameText loads its table again.
 */
#include "toolbox/resources/tb_text.h"

#include <algorithm>
#include <string>
#include <strings.h>

#include "toolbox/core/tb_debug.h"

namespace {

constexpr int kGameTextFirst = 140001;
constexpr char kGameTextFile[] = "pondara.res";
// Far above any text the game ships; keeps a hostile entry size from exhausting memory.
constexpr int64_t kMaxTextBytes = 64 << 20;

std::vector<TBText*> g_tables;  // oldest first; lookups walk from the newest
TBText* g_game_table = nullptr;

// Only the part from the last dot counts, so "a.dll.res" passes as a text file. The copy gives
// strcasecmp the closing 0 that a string_view does not promise.
bool IsProgramModule(std::string_view name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string extension(name.substr(dot));
  return ::strcasecmp(extension.c_str(), ".dll") == 0 || ::strcasecmp(extension.c_str(), ".exe") == 0;
}

}  // namespace

TBText::~TBText() {
  std::erase(g_tables, this);
  if (g_game_table == this) g_game_table = nullptr;
}

TBText* TBText::Load(int first, std::string_view name, int flags) {
  // A shared table ignores the first number and flags of this call and keeps its place in
  // g_tables.
  if (TBText* loaded = TBFindResource<TBText>(name)) {
    loaded->AddReference(1);
    return loaded;
  }
  if (IsProgramModule(name)) {
    TBDebugReport("TBText::Load : %.*s : program modules are not read as text tables", static_cast<int>(name.size()),
                  name.data());
    return nullptr;
  }
  TBFile file;
  if (!file.Open(name, "rb")) return nullptr;
  auto* table = new TBText(first, flags);
  table->RegisterName(name);
  if (!table->Read(file)) {
    TBDebugReport("TBText::Load : %.*s : cannot be read", static_cast<int>(name.size()), name.data());
    table->Release();
    return nullptr;
  }
  g_tables.push_back(table);
  return table;
}

bool TBText::Read(TBFile& file) {
  // The length is checked before ReadAll so that an oversized file is refused before its bytes
  // take memory.
  const int64_t length = file.Length();
  std::string raw;
  if (length < 0 || length > kMaxTextBytes || !file.ReadAll(raw)) return false;
  // Decoding writes at most one byte for each byte read, so this size is enough and at least one 0
  // stays behind the text.
  buffer_.assign(raw.size() + 1, '\0');
  size_t out = 0;
  for (size_t in = 0; in < raw.size(); ++in) {
    const char c = raw[in];
    // A 0 byte would end its string early and shift every later number: it is dropped.
    if (c == '\0') continue;
    if (c == '\\' && !(flags_ & kTBTextPlainBackslashes)) {
      if (in + 1 == raw.size()) break;  // nothing left to escape
      const char next = raw[++in];
      if (next == '\r' || next == '\0') continue;  // the line goes on; its LF is dropped below
      buffer_[out++] = (next == 'n' || next == 'r') ? '\n' : next;
    } else if (c == '\r') {
      buffer_[out++] = '\0';
    } else if (c != '\n') {
      buffer_[out++] = c;
    }
  }
  // Each 0 written above ends one line, and the next string starts right behind it.
  // "one\r\ntwo\r\n" becomes 8 bytes with starts 0, 4 and 8, so count() is 2; an empty file leaves
  // the single start 0 and a count of 0.
  starts_.assign(1, 0);
  for (size_t k = 0; k < out; ++k) {
    if (buffer_[k] == '\0') starts_.push_back(static_cast<uint32_t>(k + 1));
  }
  return true;
}

const char* TBText::String(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return buffer_.data() + starts_[index];
}

bool TBText::Covers(int number) const {
  // The sum is formed in 64 bits because first_ plus the count may exceed an int. An empty table
  // covers no number.
  return static_cast<int64_t>(number) >= first_ && static_cast<int64_t>(number) < static_cast<int64_t>(first_) + count();
}

TBText* TBText::Covering(int number) {
  const auto found = std::find_if(g_tables.rbegin(), g_tables.rend(), [number](TBText* t) { return t->Covers(number); });
  return found == g_tables.rend() ? nullptr : *found;
}

const char* TBText::Get(int number) {
  const TBText* table = Covering(number);
  return table ? table->String(number - table->first_) : nullptr;
}

int TBText::Count(int number) {
  const TBText* table = Covering(number);
  return table ? table->count() : 0;
}

int TBText::FindSection(int number, char marker, int n) {
  const TBText* table = Covering(number);
  if (!table || n < 1) return 0;
  int i = number - table->first_;
  // Stepping back one line lets the first line of a section find its own marker. The loop stops
  // before the last line, since a marker there has no line after it to return.
  if (i != 0) --i;
  int markers = 0;
  for (; i + 1 < table->count(); ++i) {
    if (table->String(i)[0] == marker && ++markers == n) return table->first_ + i + 1;
  }
  return 0;
}

int TBText::SectionLength(int number) {
  const TBText* table = Covering(number);
  if (!table) return 0;
  const int k = number - table->first_;
  if (k == 0) return table->count();
  // The line before number supplies the marker whatever it holds; if it is empty, the marker is
  // its closing 0 and the section runs to the next empty line.
  const char marker = table->String(k - 1)[0];
  int i = k;
  // A section that runs to the end of the table ends with its last string (see
  // docs/toolbox-files.md).
  while (i < table->count() && table->String(i)[0] != marker) ++i;
  return i - k;
}

int TBText::ReleaseByNumber(int number) {
  TBText* table = Covering(number);
  // 0 means either that no table covers the number or that the table still has references.
  return table ? table->Release() : 0;
}

const char* GameText(int n) {
  if (n == 0) return nullptr;
  if (!g_game_table) {
    // A failed load leaves the pointer null, so the next call tries again.
    g_game_table = TBText::Load(kGameTextFirst, kGameTextFile);
    if (!g_game_table) return nullptr;
    g_game_table->Lock(1);
  }
  // Asking the table by index, not through Get, keeps a later table with overlapping numbers from
  // answering in its place.
  return g_game_table->String(n - 1);
}
