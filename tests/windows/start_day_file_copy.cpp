// SPDX-License-Identifier: MIT
// One copy's start as far as its day file goes: make it when missing, then
// load it. Exit 0 where the program would go on to its window, 1 where it
// would show its fatal box. The two-copies test starts several at once, on
// a folder of plain ASCII.
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/day_file.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string path = argv[1];
  if (catalogue::EnsureDayFile(path) != catalogue::EnsureResult::Success) return 1;
  return catalogue::LoadCatalogue(path, 365).Groups.empty() ? 1 : 0;
}
