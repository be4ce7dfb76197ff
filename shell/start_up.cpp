// SPDX-License-Identifier: MIT
// The start-up sequence and the two ways the program ends: the queued close
// request, and the fatal message box before the window is ever shown. The
// installed copy's message names the folder its day file belongs in: the
// portable copy's advice, to run the program from a folder one can write,
// would be wrong there.
#include "catalogue/day_file_location.h"
#include "encoding/cp1251.h"
#include "shell/main_window.h"

namespace shell {

const char* const kCaption = "Kvelm Orlimet";

// Windows-1251; the Russian lines as octal escapes.
const std::string_view FatalMessage =
    "\312\356\360\360\345\352\362\355\373\351 \364\340\351\353 days.ini \355\345 \341\373\353 "
    "\355\340\351\344\345\355 \342 \357\340\357\352\345 \361 \357\360\356\343\360\340\354\354\356\351.\r\n"
    "\305\343\356 \362\340\352\346\345 \355\345 \363\344\340\353\356\361\374 \361\356\347\344\340\362\374 "
    "\342 \357\340\357\352\345 \361 \357\360\356\343\360\340\354\354\356\351.\r\n"
    "\317\356\346\340\353\363\351\361\362\340, \347\340\357\363\361\362\350\362\345 "
    "\357\360\356\343\360\340\354\354\363 \350\347 \357\340\357\352\350, "
    "\344\356\361\362\363\357\355\356\351 "
    "\355\340 \347\340\357\350\361\374.\r\n"
    "\r\n"
    "The correct days.ini file was not found in the current program folder.\r\n"
    "It was also impossible to create it in that folder.\r\n"
    "Please, run this program from the folder you have write-access to.";

std::string InstalledFatalMessage(std::string_view folder) {
  const std::string shown(folder);
  return "\312\356\360\360\345\352\362\355\373\351 \364\340\351\353 days.ini \355\345 \341\373\353 "
         "\355\340\351\344\345\355 \342 \357\340\357\352\345 " +
         shown +
         ".\r\n"
         "\305\343\356 \362\340\352\346\345 \355\345 \363\344\340\353\356\361\374 "
         "\361\356\347\344\340\362\374 "
         "\342 \375\362\356\351 \357\340\357\352\345.\r\n"
         "\317\356\346\340\353\363\351\361\362\340, \357\360\356\342\345\360\374\362\345, \367\362\356 "
         "\357\340\357\352\340 " +
         shown +
         " \344\356\361\362\363\357\355\340 \355\340 \347\340\357\350\361\374.\r\n"
         "\r\n"
         "The correct days.ini file was not found in the folder " +
         shown +
         ".\r\n"
         "It was also impossible to create it in that folder.\r\n"
         "Please, make sure you have write-access to the folder " +
         shown + ".";
}

std::string FatalMessageFor(catalogue::DayFileLayout layout,
                            const catalogue::ConfigEnvironment& environment) {
  if (layout == catalogue::DayFileLayout::Portable) return std::string(FatalMessage);
  std::string folder = catalogue::OwnConfigFolder(environment);
  if (folder.empty()) return InstalledFatalMessage(catalogue::kUsualOwnConfigFolder);
#if defined(_WIN32)
  // The folder the way Windows writes it.
  for (char& c : folder) {
    if (c == '/') c = '\\';
  }
#else
  // The home folder the way its user writes it.
  std::string home = environment.Home;
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  if (home.size() > 1 && folder.compare(0, home.size() + 1, home + "/") == 0) {
    folder = "~" + folder.substr(home.size());
  }
#endif
  return InstalledFatalMessage(encoding::Utf8ToCp1251(folder));
}

void FatalEnd(toolkit::DesktopServices& desktop, std::string_view message) {
  desktop.ShowMessageBox(kCaption, message);
}

void RequestClose(TMainWindow& window) {
  window.Form->PostClose();
}

StartOutcome StartUp(TMainWindow& window, const StartInputs& inputs) {
  if (const auto icon = toolkit::LoadIconResource("MAINICON")) window.Desktop->SetIcon(*icon);
  // The window has no caption or sizing frame from the start; only the
  // list's scroll bar has to move to the left.
  window.DayList->SetScrollBarSide(toolkit::ScrollBarSide::Left);

  ProgramTables& tables = *window.Tables;
  tables.Calendar = catalogue::BuildYearCalendar(inputs.LocalYear);

  // Without its own folder (or home) the program has no day file: the working directory never stands in.
  // The day file is opened once, here; what stands there goes on to the
  // default's writing and the loading.
  catalogue::DayFileEntry entry;
  const catalogue::DayFileLocation dayFile =
      catalogue::LocateDayFile(inputs.Layout, inputs.ProgramFolder, inputs.Environment, entry);
  if (catalogue::EnsureDayFile(dayFile, entry) == catalogue::EnsureResult::Failure) {
    FatalEnd(*window.Desktop, FatalMessageFor(inputs.Layout, inputs.Environment));
    return StartOutcome::Ended;
  }

  tables.Catalogue = catalogue::LoadCatalogue(entry, tables.Calendar.DayCount);
  if (tables.Catalogue.UiLanguage == catalogue::kEnglish) {
    window.LanguageSelector->SetCurrentIndex(catalogue::kEnglish);  // raises no change event
  }

  FillGroupSelector(window);
  if (tables.Catalogue.Groups.empty()) {
    FatalEnd(*window.Desktop, FatalMessageFor(inputs.Layout, inputs.Environment));
    return StartOutcome::Ended;
  }
  FillDayList(window);
  window.DayList->SetFocus();
  window.DayList->SetCurrentIndex(0);
  NameControlsForReaders(window);
  return StartOutcome::Running;
}

}  // namespace shell
