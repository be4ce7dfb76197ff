// SPDX-License-Identifier: MIT
// A font file mapped into memory, and the FreeType faces opened on it. The
// file is read through the mapping only: no stream reads, no seeks.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace toolkit {

struct FaceCloser {
  void operator()(FT_FaceRec_* face) const;
};
using FaceHolder = std::unique_ptr<FT_FaceRec_, FaceCloser>;

class FaceFile {
 public:
  // Null when the file cannot be opened or mapped, or FreeType cannot start.
  static std::shared_ptr<const FaceFile> Open(const std::string& path);
  ~FaceFile();
  FaceFile(const FaceFile&) = delete;
  FaceFile& operator=(const FaceFile&) = delete;

  // A new face of the file (index: the face within it); null when it is no
  // font FreeType reads. The face must not outlive this file.
  FaceHolder NewFace(int index) const;

 private:
  struct Library;
  FaceFile(std::shared_ptr<Library> library, const void* bytes, std::size_t size);

  std::shared_ptr<Library> library_;
  const void* bytes_;
  std::size_t size_;
};

}  // namespace toolkit
