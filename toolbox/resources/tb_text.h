// Numbered text tables (RES files): one string per CR LF line, line k answering number
// first + k. The numbers of all loaded tables form one space; the table loaded last answers a
// number first when ranges overlap.
//
// Escapes (unless kTBTextPlainBackslashes): "\n" or "\r" is a line feed inside the string, a
// backslash before the line end joins the next line, a backslash before any other character
// stands for that character. A last line without CR LF is not part of the table. 0 bytes are
// dropped.
//
// Some tables group lines into sections, each after a marker line whose first character is a
// marker chosen by the reader ("!", "}", "%", ...).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "toolbox/resources/tb_file.h"
#include "toolbox/resources/tb_resource.h"

constexpr int kTBTextPlainBackslashes = 1;

class TBText : public TBResource {
 public:
  static constexpr int kKind = kTBKindText;

  // The table of the file, loaded now or (the same file again) shared with one more
  // reference; none when the file cannot be read. Program modules (".dll", ".exe") are not
  // text tables here: they are refused.
  static TBText* Load(int first, std::string_view name, int flags = 0);

  // By number, through the table that covers it; none, 0 when no table does.
  static const char* Get(int number);
  static int Count(int number);  // the strings of the covering table
  // The number of the first line after the n-th marker line counted from the line before
  // number (from number itself at a table's first number), or 0.
  static int FindSection(int number, char marker, int n);
  // The lines from number up to the next line starting with the marker of the line before
  // it, or to the table's last line; number at a table's first number gives the whole count.
  static int SectionLength(int number);
  // Drops one reference of the table that answers the number (of tables that overlap there,
  // the one loaded last, so tables sharing a first number go newest first); 1 when it was
  // destroyed.
  static int ReleaseByNumber(int number);

  int first() const { return first_; }
  int count() const { return static_cast<int>(starts_.size()) - 1; }
  const char* String(int index) const;  // index 0 .. count() - 1, else none

  ~TBText() override;

 private:
  TBText(int first, int flags) : TBResource(kKind), first_(first), flags_(flags) {}
  bool Read(TBFile& file);
  bool Covers(int number) const;
  static TBText* Covering(int number);

  int first_;
  int flags_;
  std::vector<char> buffer_;      // every string 0-terminated, with a 0 behind the end
  std::vector<uint32_t> starts_;  // count() + 1 offsets into buffer_
};

// String n of the game's message table "pondara.res" (number 140000 + n), loaded on first
// use and locked resident; none for n = 0 or a number the table does not hold.
const char* GameText(int n);
