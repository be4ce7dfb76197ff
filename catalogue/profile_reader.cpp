// SPDX-License-Identifier: MIT
// Parsing of a profile file in one pass, and the answers drawn from it.
#include "catalogue/profile_reader.h"

#include "encoding/ascii_case.h"
#include "encoding/cp1251.h"
#include "encoding/utf16.h"

namespace catalogue {
namespace {

// Turns a profile file's bytes into sections of lines in one pass, then answers name, line and
// value lookups from them. A constructor fills text_, Parse sorts its lines into sections_, and
// ApplyLimits measures what fits the list limits; the order is fixed, as each step reads what the
// one before left. The parsed lines are views into text_, so text_ must not change after Parse.
// Lookups go through FindSection, which maps a case-folded name to an index in sections_.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\x1A';
}

std::string_view Trim(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// A NUL ends the name, key or value it stands in.
std::string_view CutAtNul(std::string_view text) {
  // Without a NUL, find gives npos and substr keeps the whole text.
  return text.substr(0, text.find('\0'));
}

std::string_view CleanPart(std::string_view text) {
  // Cutting comes first, so blanks that stood before the NUL are trimmed too.
  return Trim(CutAtNul(text));
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  // substr shortens its count to the text's end, so a text shorter than the prefix compares
  // unequal instead of reading past it.
  return text.substr(0, prefix.size()) == prefix;
}

// The line as a section returns it; false when nothing is left of it.
bool MakeLine(std::string_view trimmed, int lineNumber, ProfileLine& line) {
  const std::size_t equals = trimmed.find('=');
  std::string_view key = trimmed.substr(0, equals);
  // For "a NUL b=c" the entry is the plain text "a", without a key. A NUL after the "=" cuts only
  // the value.
  if (equals == std::string_view::npos || key.find('\0') != std::string_view::npos) {
    // No "=", or a NUL in the key that takes the "=" and the value with it.
    const std::string_view text = CleanPart(key);
    if (text.empty()) return false;
    line = ProfileLine{text, std::string_view(), false, lineNumber};
    return true;
  }
  // An empty key is kept: "=x" becomes an entry with key "" and value "x".
  line = ProfileLine{Trim(key), CleanPart(trimmed.substr(equals + 1)), true, lineNumber};
  return true;
}

}  // namespace

ProfileLineKind ClassifyProfileLine(std::string_view raw, int lineNumber, std::string_view& name,
                                    ProfileLine& line) {
  const std::string_view trimmed = Trim(raw);
  if (trimmed.empty() || trimmed.front() == ';') return ProfileLineKind::Ignored;
  // The last "]" closes the name, so "[a]b] x" names the section "a]b" and what follows is
  // dropped. A "[" with no "]" falls through and is taken as an entry.
  const std::size_t close = trimmed.rfind(']');
  if (trimmed.front() == '[' && close != std::string_view::npos) {
    name = CleanPart(trimmed.substr(1, close - 1));
    return ProfileLineKind::Header;
  }
  return MakeLine(trimmed, lineNumber, line) ? ProfileLineKind::Entry : ProfileLineKind::Ignored;
}

std::string ProfileValue(std::string_view value) {
  // The size test keeps a lone quote from counting as both ends of a pair. Quotes go before the
  // limit is applied, so they use none of its characters.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value.substr(0, kProfileValueLimit));
}

ProfileReader::ProfileReader(std::string_view fileBytes) {
  Decode(fileBytes);
  Parse();
  ApplyLimits();
}

bool StartsWithByteOrderMark(std::string_view fileBytes) {
  return StartsWith(fileBytes, "\xEF\xBB\xBF") || StartsWith(fileBytes, "\xFF\xFE");
}

std::string DecodedProfileText(std::string_view fileBytes) {
  if (StartsWith(fileBytes, "\xEF\xBB\xBF")) return encoding::Utf8ToCp1251(fileBytes.substr(3));
  if (StartsWith(fileBytes, "\xFF\xFE")) return encoding::Utf16LeToCp1251(fileBytes.substr(2));
  return std::string(fileBytes);
}

ProfileReader::ProfileReader(std::string&& fileBytes, ProfileBytes) {
  if (StartsWithByteOrderMark(fileBytes)) {
    Decode(fileBytes);
  } else {
    // Moving avoids a second copy of the file; encoding_ keeps its default, Ansi. With a
    // byte-order mark the text must be converted, so Decode builds a new string.
    text_ = std::move(fileBytes);
  }
  Parse();
  ApplyLimits();
}

void ProfileReader::Decode(std::string_view fileBytes) {
  // These marks and conversions match those in DecodedProfileText; a change to one belongs in the
  // other.
  if (StartsWith(fileBytes, "\xEF\xBB\xBF")) {
    encoding_ = ProfileEncoding::Utf8Bom;
    text_ = encoding::Utf8ToCp1251(fileBytes.substr(3));
  } else if (StartsWith(fileBytes, "\xFF\xFE")) {
    encoding_ = ProfileEncoding::Utf16LeBom;
    text_ = encoding::Utf16LeToCp1251(fileBytes.substr(2));
  } else {
    text_ = std::string(fileBytes);
  }
}

void ProfileReader::Parse() {
  // This also guarantees that sections_.back() exists when an entry comes before any header.
  sections_.emplace_back();  // the lines before the first header
  ForEachProfileLine(text_, [this](std::string_view raw, int lineNumber) {
    std::string_view name;
    ProfileLine line;
    switch (ClassifyProfileLine(raw, lineNumber, name, line)) {
      case ProfileLineKind::Header: {
        ProfileSection section;
        section.name = std::string(name);
        section.headerLine = lineNumber;
        if (!section.name.empty()) {
          // emplace leaves an existing key alone, so the first of several equal names wins. The
          // size before push_back is the index this section is about to get. Unnamed sections stay
          // out of the map and can't be found by name.
          firstSectionByFoldedName_.emplace(encoding::FoldAsciiCase(section.name), sections_.size());
        }
        sections_.push_back(std::move(section));
        break;
      }
      case ProfileLineKind::Entry:
        sections_.back().lines.push_back(line);
        break;
      case ProfileLineKind::Ignored:
        break;
    }
  });
}

void ProfileReader::ApplyLimits() {
  ProfileListBudget names;
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    ProfileSection& section = sections_[i];
    // An unnamed section takes nothing from the name budget, since Take isn't reached.
    if (!section.name.empty() && names.Take(section.name.size())) {
      sectionNames_.push_back(section.name);
      listedSections_.push_back(i);
    }
    ProfileListBudget lines;
    for (const ProfileLine& line : section.lines) {
      // Each section starts a fresh budget. With 1 already used and 1 added per item, a first line
      // of 32,765 characters just fits. Later lines stay in section.lines, only uncounted.
      if (!lines.Take(line.TextSize())) break;
      ++section.visibleLineCount;
    }
  }
}

const ProfileSection* ProfileReader::FindSection(std::string_view name) const {
  const auto found = firstSectionByFoldedName_.find(encoding::FoldAsciiCase(name));
  // Sections past the name-list limit are still found here. The pointer leads into sections_ and
  // lives as long as the reader.
  return found == firstSectionByFoldedName_.end() ? nullptr : &sections_[found->second];
}

std::vector<std::string> ProfileReader::SectionLines(std::string_view name) const {
  std::vector<std::string> lines;
  if (const ProfileSection* section = FindSection(name)) {
    lines.reserve(section->visibleLineCount);
    for (std::size_t i = 0; i < section->visibleLineCount; ++i) lines.push_back(section->lines[i].Text());
  }
  return lines;
}

std::string ProfileReader::ProfileString(std::string_view section, std::string_view key) const {
  const ProfileSection* found = FindSection(section);
  if (found == nullptr) return std::string();
  // This searches every line, also those beyond visibleLineCount that SectionLines leaves out. The
  // first matching key decides, even when its value is empty.
  for (const ProfileLine& line : found->lines) {
    if (line.HasKey() && encoding::EqualIgnoringAsciiCase(line.Key(), key)) return ProfileValue(line.Value());
  }
  return std::string();
}

std::string ProfileReader::LanguageValue() const {
  return ProfileString("DefaultLanguage", "Language");
}

}  // namespace catalogue
