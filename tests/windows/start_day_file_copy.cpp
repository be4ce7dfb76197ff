// SPDX-License-Identifier: MIT
// One copy's start as far as its day file goes: make it when missing, then
// load it. Exit 0 where the program would go on to its window, 1 where it
// would show its fatal box. The two-copies test starts several at once, on
// a folder of plain ASCII: each copy waits for the named event the test
// sets once all of them exist, so they go on together.
#include <windows.h>

#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/day_file.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string path = argv[1];
  HANDLE start = OpenEventA(SYNCHRONIZE, FALSE, argv[2]);
  if (start == nullptr) return 3;
  const DWORD waited = WaitForSingleObject(start, 60000);
  CloseHandle(start);
  if (waited != WAIT_OBJECT_0) return 3;
  if (catalogue::EnsureDayFile(path) != catalogue::EnsureResult::Success) return 1;
  return catalogue::LoadCatalogue(path, 365).Groups.empty() ? 1 : 0;
}
