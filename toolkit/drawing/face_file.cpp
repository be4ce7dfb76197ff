// SPDX-License-Identifier: MIT
// Mapping a font file and opening FreeType faces on the mapping (FreeType
// loaded at the first file opened).
#include "toolkit/drawing/face_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "toolkit/drawing/font_libraries.h"

namespace toolkit {

// One FreeType library for every file; each file keeps it alive, so faces
// are always closed before it, whatever order the statics that hold fonts
// are destroyed in.
struct FaceFile::Library {
  FT_Library handle = nullptr;
  ~Library() {
    if (handle != nullptr) FreeType()->DoneFreeType(handle);
  }
  static std::shared_ptr<Library> Shared() {
    static const std::shared_ptr<Library> library = [] {
      auto made = std::make_shared<Library>();
      if (FreeType() == nullptr || FreeType()->InitFreeType(&made->handle) != 0) made->handle = nullptr;
      return made;
    }();
    return library->handle != nullptr ? library : nullptr;
  }
};

void FaceCloser::operator()(FT_FaceRec_* face) const {
  FreeType()->DoneFace(face);  // a face exists only once FreeType has loaded
}

std::shared_ptr<const FaceFile> FaceFile::Open(const std::string& path) {
  std::shared_ptr<Library> library = Library::Shared();
  if (!library) return nullptr;
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  struct stat status {};
  void* bytes = MAP_FAILED;
  if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
    bytes = ::mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0);
  }
  ::close(descriptor);  // the mapping stays valid without the descriptor
  if (bytes == MAP_FAILED) return nullptr;
  return std::shared_ptr<const FaceFile>(
      new FaceFile(std::move(library), bytes, static_cast<std::size_t>(status.st_size)));
}

FaceFile::FaceFile(std::shared_ptr<Library> library, const void* bytes, std::size_t size)
    : library_(std::move(library)), bytes_(bytes), size_(size) {}

FaceFile::~FaceFile() {
  ::munmap(const_cast<void*>(bytes_), size_);
}

FaceHolder FaceFile::NewFace(int index) const {
  FT_Face face = nullptr;
  if (FreeType()->NewMemoryFace(library_->handle, static_cast<const FT_Byte*>(bytes_), static_cast<FT_Long>(size_),
                         index, &face) != 0) {
    return nullptr;
  }
  return FaceHolder(face);
}

}  // namespace toolkit
