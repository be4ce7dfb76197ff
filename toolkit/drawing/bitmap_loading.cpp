// Pictures from resource bytes: BMPs through SDL's reader (8-bit palette,
// RLE8 or not), kept once loaded; and the first image of an ICO, parsed here.
#include <SDL.h>

#include <map>
#include <memory>
#include <string>

#include "resources/embedded_resources.h"
#include "toolkit/drawing/picture.h"

namespace toolkit {

namespace {

// Turns resource bytes into Pictures by two routes. LoadBitmapResource looks in its cache, then
// has DecodeBmp load through SDL and convert to one 32-bit format that can be copied row by row.
// LoadIconResource passes its bytes to DecodeIco, which finds the first image and leaves the
// pixels to DecodeIconDib; icons are decoded anew on each call. Bytes that can't be decoded give
// an empty result, or nullptr from LoadBitmapResource.
struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfaceHolder = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The surface must have 32-bit pixels. Rows are found by pitch, which counts bytes and may exceed
// the width times four, and the mask clears the unused top byte.
Picture PictureFromXrgbSurface(SDL_Surface* surface) {
  Picture picture(surface->w, surface->h);
  const auto* bytes = static_cast<const std::uint8_t*>(surface->pixels);
  for (int y = 0; y < surface->h; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(bytes + static_cast<std::size_t>(y) * surface->pitch);
    std::uint32_t* out = picture.Pixels() + static_cast<std::size_t>(y) * surface->w;
    for (int x = 0; x < surface->w; ++x) out[x] = row[x] & 0xFFFFFFu;
  }
  return picture;
}

// Does no bounds check, so callers check the size first. The cast to an unsigned byte stops values
// from 0x80 up from spreading their sign into the higher bits.
std::uint32_t ReadLe(std::string_view bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// The XOR image of an icon: a BITMAPINFOHEADER DIB, 24- or 32-bit, bottom-up,
// whose height counts the AND mask too.
std::optional<Picture> DecodeIconDib(std::string_view dib) {
  if (dib.size() < 40) return std::nullopt;
  const std::uint32_t headerSize = ReadLe(dib, 0, 4);
  const auto width = static_cast<std::int32_t>(ReadLe(dib, 4, 4));
  const auto doubledHeight = static_cast<std::int32_t>(ReadLe(dib, 8, 4));
  const std::uint32_t bitCount = ReadLe(dib, 14, 2);
  const std::uint32_t compression = ReadLe(dib, 16, 4);
  if (headerSize < 40 || headerSize > dib.size() || compression != 0) return std::nullopt;
  if ((bitCount != 24 && bitCount != 32) || width <= 0 || width > 256) return std::nullopt;
  // The stored height covers both masks, so 64 means 32 rows of picture; an odd value can't be
  // halved and is refused.
  if (doubledHeight <= 0 || doubledHeight > 512 || doubledHeight % 2 != 0) return std::nullopt;
  const int height = doubledHeight / 2;
  const int bytesPerPixel = static_cast<int>(bitCount / 8);
  // DIB rows are padded to four bytes: 17 pixels of 24 bits take 51 bytes, so the stride is 52.
  const std::size_t stride = (static_cast<std::size_t>(width) * bytesPerPixel + 3) / 4 * 4;
  // The header size was checked against the DIB's size above, so this can't wrap. Only the colour
  // rows have to be present; the AND mask is never read.
  if (dib.size() - headerSize < stride * height) return std::nullopt;

  Picture picture(width, height);
  for (int row = 0; row < height; ++row) {
    // The bottom row is stored first, so picture row 0 comes from the last stored row.
    const std::size_t rowStart = headerSize + stride * static_cast<std::size_t>(height - 1 - row);
    for (int x = 0; x < width; ++x) {
      const std::size_t at = rowStart + static_cast<std::size_t>(x) * bytesPerPixel;
      // Pixels are stored blue, green, red; the fourth byte of a 32-bit pixel is ignored, so its
      // alpha is lost.
      const auto blue = static_cast<std::uint8_t>(dib[at]);
      const auto green = static_cast<std::uint8_t>(dib[at + 1]);
      const auto red = static_cast<std::uint8_t>(dib[at + 2]);
      picture.SetPixel(x, row, Rgb(red, green, blue));
    }
  }
  return picture;
}

}  // namespace

std::optional<Picture> DecodeBmp(std::string_view bytes) {
  if (bytes.empty()) return std::nullopt;
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (stream == nullptr) return std::nullopt;
  // The 1 has SDL close the stream, even when loading fails, so it must not be closed here.
  SurfaceHolder loaded(SDL_LoadBMP_RW(stream, 1));
  if (!loaded) return std::nullopt;
  // In SDL 2 this format is 32 bits per pixel with an unused top byte, which the copy below relies
  // on; palette images become plain colours here.
  SurfaceHolder converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB888, 0));
  if (!converted) return std::nullopt;
  if (SDL_MUSTLOCK(converted.get())) SDL_LockSurface(converted.get());
  Picture picture = PictureFromXrgbSurface(converted.get());
  if (SDL_MUSTLOCK(converted.get())) SDL_UnlockSurface(converted.get());
  return picture;
}

// The map owns the picture, and the pointer stays valid as entries are added. Names differing only
// in ASCII case share an entry. A failed load isn't stored, so the next call tries again.
const Picture* LoadBitmapResource(std::string_view name) {
  // Decoded once: the skin pictures never change while the program runs.
  static std::map<std::string, std::unique_ptr<Picture>> loaded;
  std::string key = LowerAscii(name);
  auto found = loaded.find(key);
  if (found != loaded.end()) return found->second.get();
  std::optional<Picture> picture = DecodeBmp(resources::ResourceBytes(name, "RT_BITMAP"));
  if (!picture) return nullptr;
  auto& slot = loaded[key];
  slot = std::make_unique<Picture>(std::move(*picture));
  return slot.get();
}

std::optional<Picture> DecodeIco(std::string_view bytes) {
  // ICONDIR: reserved 0, type 1, count; then 16-byte entries.
  if (bytes.size() < 6 + 16) return std::nullopt;
  if (ReadLe(bytes, 0, 2) != 0 || ReadLe(bytes, 2, 2) != 1 || ReadLe(bytes, 4, 2) == 0) return std::nullopt;
  // The first entry starts at byte 6, with the image's size 8 bytes into it and its offset at 12.
  const std::uint32_t imageSize = ReadLe(bytes, 6 + 8, 4);
  const std::uint32_t imageOffset = ReadLe(bytes, 6 + 12, 4);
  // The offset is tested first, so that the subtraction can't wrap.
  if (imageOffset > bytes.size() || imageSize > bytes.size() - imageOffset) return std::nullopt;
  return DecodeIconDib(bytes.substr(imageOffset, imageSize));
}

std::optional<Picture> LoadIconResource(std::string_view name) {
  std::string_view bytes = resources::ResourceBytes(name, "RT_GROUP_ICON");
  if (bytes.empty()) return std::nullopt;
  return DecodeIco(bytes);
}

}  // namespace toolkit
