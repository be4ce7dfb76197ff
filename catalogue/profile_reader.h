// SPDX-License-Identifier: MIT
// The profile (INI) reader: parses a day file's bytes once and answers the
// section names, the lines of a section and single values, the way the
// classic desktop's profile services answer them for a file written for them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace catalogue {

// The buffers of the profile services: the name list and a section's lines
// hold 32,767 characters (each item with its NUL, the list one more NUL); a
// value holds 2,047 characters and its NUL.
constexpr std::size_t kProfileListLimit = 32767;
constexpr std::size_t kProfileValueLimit = 2047;

enum class ProfileEncoding { Ansi, Utf8Bom, Utf16LeBom };

enum class ProfileBytes { Moved };

// One line of a section as the reader returns it, as views into the
// reader's text: parsing copies no line.
struct ProfileLine {
  std::string_view head;   // the trimmed key; for a line without "=", its whole trimmed text
  std::string_view value;  // trimmed, cut at a NUL; "" without "="
  bool hasEquals = false;
  int lineNumber = 0;  // 1-based line of the file

  bool HasKey() const { return hasEquals; }
  std::string_view Key() const { return hasEquals ? head : std::string_view(); }
  std::string_view Value() const { return value; }
  // The line as a section returns it: "key=value", or the text of a line without "=".
  std::string Text() const {
    std::string text(head);
    if (hasEquals) text.append(1, '=').append(value);
    return text;
  }
  std::size_t TextSize() const { return head.size() + (hasEquals ? 1 + value.size() : 0); }
};

// Calls take(raw, lineNumber) for each line of the text, without its line
// end, numbered from 1: a CR LF, a lone CR or a lone LF ends a line.
template <typename TakeLine>
void ForEachProfileLine(std::string_view text, TakeLine&& take) {
  int lineNumber = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = pos;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    const std::string_view raw = text.substr(pos, end - pos);
    pos = end;
    if (pos < text.size())
      pos += (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
    take(raw, ++lineNumber);
  }
}

// What one line of a profile file is, as the reader takes it.
enum class ProfileLineKind { Ignored, Header, Entry };

// raw is a line without its line end. Header: name receives the section's
// name (trimmed, cut at a NUL; maybe empty). Entry: line receives it, views
// into raw. Ignored: a blank line, a comment, or nothing left of it.
ProfileLineKind ClassifyProfileLine(std::string_view raw, int lineNumber, std::string_view& name,
                                    ProfileLine& line);

// One of the profile services' lists (the section names, a section's
// lines): an item that doesn't fit whole is refused, and so is every one after it.
class ProfileListBudget {
 public:
  bool Take(std::size_t itemSize) {
    if (full_ || used_ + itemSize + 1 > kProfileListLimit) {
      full_ = true;
      return false;
    }
    used_ += itemSize + 1;
    return true;
  }

 private:
  std::size_t used_ = 1;  // the NUL that ends the list
  bool full_ = false;
};

// A value as a single-value lookup returns it: one pair of enclosing quotes
// removed, at most 2,047 characters.
std::string ProfileValue(std::string_view value);

// Whether the bytes start with a byte-order mark the reader decodes (UTF-8,
// UTF-16 little-endian); the text they give in Windows-1251.
bool StartsWithByteOrderMark(std::string_view fileBytes);
std::string DecodedProfileText(std::string_view fileBytes);

struct ProfileSection {
  std::string name;                  // trimmed, cut at a NUL; "" before the first header and for "[]"
  int headerLine = 0;                // 0 for the lines before the first header
  std::vector<ProfileLine> lines;    // every line of the section
  std::size_t visibleLineCount = 0;  // the leading lines that fit the section buffer
};

class ProfileReader {
 public:
  // Keeps its own copy of the text, which the lines view.
  explicit ProfileReader(std::string_view fileBytes);
  // Takes the bytes over instead of copying them.
  explicit ProfileReader(std::string&& fileBytes, ProfileBytes given);
  ProfileReader(const ProfileReader&) = delete;
  ProfileReader& operator=(const ProfileReader&) = delete;

  ProfileEncoding Encoding() const { return encoding_; }

  // Every named section in file order, repeats and case variants included,
  // through the name-list limit.
  const std::vector<std::string>& SectionNames() const { return sectionNames_; }

  // The lines of the first section of that name (ASCII letters compared
  // without regard to case), through the section limit; empty when none.
  std::vector<std::string> SectionLines(std::string_view name) const;

  // The value of the first line whose key matches (ASCII case folded) in the
  // first section of that name: trimmed, one pair of enclosing quotes
  // removed, at most 2,047 characters; "" when missing.
  std::string ProfileString(std::string_view section, std::string_view key) const;

  // ProfileString("DefaultLanguage", "Language").
  std::string LanguageValue() const;

  // The parsed file, for callers that explain it: every section in file
  // order, the lines before the first header first.
  const std::vector<ProfileSection>& Sections() const { return sections_; }
  // Index in Sections() of each entry of SectionNames().
  const std::vector<std::size_t>& ListedSections() const { return listedSections_; }
  // The first section of that name, case folded; nullptr when none.
  const ProfileSection* FindSection(std::string_view name) const;

 private:
  void Decode(std::string_view fileBytes);
  void Parse();
  void ApplyLimits();

  ProfileEncoding encoding_ = ProfileEncoding::Ansi;
  std::string text_;  // the file's bytes, Windows-1251 after a byte-order mark
  std::vector<ProfileSection> sections_;
  std::vector<std::string> sectionNames_;
  std::vector<std::size_t> listedSections_;
  std::unordered_map<std::string, std::size_t> firstSectionByFoldedName_;
};

}  // namespace catalogue
