// SPDX-License-Identifier: MIT
// A file of a given size whose bytes after its first ones are a hole, using
// no disk. On Windows the C runtime's truncate refuses a size beyond the
// volume's free space, so the file is marked sparse and sized through the
// system itself.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#include <winioctl.h>
#endif

namespace test_support {

inline void MakeSparseFile(const std::filesystem::path& path, const std::string& start, std::uint64_t size) {
  std::ofstream(path, std::ios::binary) << start;
#if defined(_WIN32)
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path.string());
  DWORD returned = 0;
  DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
  LARGE_INTEGER end;
  end.QuadPart = static_cast<LONGLONG>(size);
  const bool sized = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
  CloseHandle(file);
  if (!sized) throw std::runtime_error("cannot size " + path.string());
#else
  std::filesystem::resize_file(path, size);
#endif
}

}  // namespace test_support
