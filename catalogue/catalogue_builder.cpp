// SPDX-License-Identifier: MIT
// The one-pass loading: lines split as they come, each section's days taken
// as its lines pass, the groups put in order when the text ends.
#include "catalogue/catalogue_builder.h"

#include <algorithm>
#include <cstring>

#include "catalogue/calendar.h"
#include "catalogue/day_file.h"
#include "encoding/ascii_case.h"

namespace catalogue {

CatalogueBuilder::CatalogueBuilder(std::int32_t dayCount)
    : dayCount_(std::clamp<std::int32_t>(dayCount, 0, kLongestYear)),
      daySeen_(static_cast<std::size_t>(dayCount_) + 1, 0),
      dayText_(static_cast<std::size_t>(dayCount_) + 1) {}

void CatalogueBuilder::Feed(std::string_view piece) {
  // A CR or an LF ends a line; the empty line between a CR and its LF is
  // blank, and blank lines count for nothing.
  while (!piece.empty()) {
    const char* begin = piece.data();
    const void* lineFeed = std::memchr(begin, '\n', piece.size());
    const std::size_t untilLineFeed =
        lineFeed != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lineFeed) - begin)
                            : piece.size();
    const void* carriageReturn = std::memchr(begin, '\r', untilLineFeed);
    const std::size_t length =
        carriageReturn != nullptr ? static_cast<std::size_t>(static_cast<const char*>(carriageReturn) - begin)
                                  : untilLineFeed;
    if (length == piece.size()) {
      partialLine_.append(begin, length);
      return;
    }
    if (partialLine_.empty()) {
      if (length > 0) TakeLine(piece.substr(0, length));
    } else {
      partialLine_.append(begin, length);
      TakeLine(partialLine_);
      partialLine_.clear();
      // A very long line's room goes back once it has passed.
      if (partialLine_.capacity() > (std::size_t{1} << 20)) partialLine_.shrink_to_fit();
    }
    piece.remove_prefix(length + 1);
  }
}

void CatalogueBuilder::TakeLine(std::string_view raw) {
  std::string_view name;
  ProfileLine line;
  switch (ClassifyProfileLine(raw, 0, name, line)) {
    case ProfileLineKind::Header:
      EndSection();
      StartSection(name);
      break;
    case ProfileLineKind::Entry:
      if (collecting_) TakeEntry(line);
      break;
    case ProfileLineKind::Ignored:
      break;
  }
}

void CatalogueBuilder::StartSection(std::string_view name) {
  // A name past the list's limit, or after it, is no group; a section
  // without a name never is.
  if (name.empty() || !names_.Take(name.size())) return;
  listedNames_.emplace_back(name);
  const auto [found, first] = groupByFoldedName_.emplace(encoding::FoldAsciiCase(name), groups_.size());
  groupOfListed_.push_back(found->second);
  if (!first) return;  // a repeated name: the first section's days stand for it
  groups_.emplace_back();
  collecting_ = true;
  languageSection_ = found->first == "defaultlanguage";
  lines_ = ProfileListBudget();
}

void CatalogueBuilder::TakeEntry(const ProfileLine& line) {
  if (languageSection_ && !languageFound_ && line.HasKey() &&
      encoding::EqualIgnoringAsciiCase(line.Key(), "Language")) {
    languageFound_ = true;
    language_ = ProfileValue(line.Value());
  }
  if (!lines_.Take(line.TextSize())) return;
  const std::int32_t day = DayNumberOfKey(line.Key(), dayCount_);
  if (day <= 0 || daySeen_[day]) return;
  daySeen_[day] = 1;
  if (line.Value().empty()) return;
  dayText_[day].assign(line.Value());
  daysFound_.push_back(day);
}

void CatalogueBuilder::EndSection() {
  if (!collecting_) return;
  collecting_ = false;
  languageSection_ = false;
  std::sort(daysFound_.begin(), daysFound_.end());
  TDaysGroup& group = groups_.back();
  group.reserve(daysFound_.size());
  for (const std::int32_t day : daysFound_) group.push_back(TDaysItem{day, std::move(dayText_[day])});
  daysFound_.clear();
  std::fill(daySeen_.begin(), daySeen_.end(), 0);
}

Catalogue CatalogueBuilder::Finish() {
  if (!partialLine_.empty()) {
    const std::string last = std::move(partialLine_);
    partialLine_.clear();
    TakeLine(last);
  }
  EndSection();
  Catalogue catalogue;
  catalogue.GroupNames = std::move(listedNames_);
  const auto special = std::find(catalogue.GroupNames.begin(), catalogue.GroupNames.end(), "DefaultLanguage");
  if (special != catalogue.GroupNames.end()) {
    if (language_ == "English") catalogue.UiLanguage = kEnglish;
    groupOfListed_.erase(groupOfListed_.begin() + (special - catalogue.GroupNames.begin()));
    catalogue.GroupNames.erase(special);
  }
  // Each group's days move to its name's place; a name that repeats gets a copy.
  std::vector<std::size_t> usesLeft(groups_.size(), 0);
  for (const std::size_t group : groupOfListed_) ++usesLeft[group];
  catalogue.Groups.reserve(groupOfListed_.size());
  for (const std::size_t group : groupOfListed_) {
    if (--usesLeft[group] == 0) {
      catalogue.Groups.push_back(std::move(groups_[group]));
    } else {
      catalogue.Groups.push_back(groups_[group]);
    }
  }
  return catalogue;
}

}  // namespace catalogue
