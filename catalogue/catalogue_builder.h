// SPDX-License-Identifier: MIT
// The catalogue built as the day file's text comes in, piece by piece: only
// what the loading rules can show is kept (the day entries of each group's
// section within its 32,767-character limit, the start language); every
// other line costs nothing once it is passed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/profile_reader.h"

namespace catalogue {

class CatalogueBuilder {
 public:
  // dayCount is clamped to 0 to 366.
  explicit CatalogueBuilder(std::int32_t dayCount);

  // The next piece of the text (Windows-1251; a byte-order mark already
  // decoded). A line may run across pieces.
  void Feed(std::string_view piece);
  // The catalogue of everything fed; the builder is spent.
  Catalogue Finish();

 private:
  void TakeLine(std::string_view raw);
  void StartSection(std::string_view name);
  void TakeEntry(const ProfileLine& line);
  void EndSection();

  std::int32_t dayCount_;
  std::string partialLine_;  // the start of a line that runs on into the next piece

  ProfileListBudget names_;
  std::vector<std::string> listedNames_;
  std::vector<std::size_t> groupOfListed_;  // index into groups_ of each listed name
  std::unordered_map<std::string, std::size_t> groupByFoldedName_;
  std::vector<TDaysGroup> groups_;  // one for the first section of each name

  // The section being read, when it is the first of its name.
  bool collecting_ = false;
  bool languageSection_ = false;  // the first DefaultLanguage section, any case
  ProfileListBudget lines_;
  std::vector<char> daySeen_;            // the first line of a day decides, even when empty
  std::vector<std::string> dayText_;     // at the day's index
  std::vector<std::int32_t> daysFound_;  // days with a text, in line order

  bool languageFound_ = false;
  std::string language_;
};

}  // namespace catalogue
