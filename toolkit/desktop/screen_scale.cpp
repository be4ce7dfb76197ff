// SPDX-License-Identifier: MIT
#include "toolkit/desktop/screen_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace toolkit {

int ScaleFactorFromDpi(double dotsPerInch) {
  if (!(dotsPerInch >= 144)) return 1;  // NaN lands here too
  return dotsPerInch < 240 ? 2 : 3;
}

std::optional<double> XftDpiFromResources(std::string_view resources) {
  constexpr std::string_view kName = "Xft.dpi:";
  std::size_t start = 0;
  while (start < resources.size()) {
    std::size_t end = resources.find('\n', start);
    if (end == std::string_view::npos) end = resources.size();
    std::string_view line = resources.substr(start, end - start);
    // Moved on before the name is checked, so that the continue below can't repeat the same line.
    // After a last line without a line feed it passes the size and ends the loop.
    start = end + 1;
    if (line.substr(0, kName.size()) != kName) continue;
    // strtod needs a terminating zero, which a view into the middle of the resources doesn't have,
    // hence the copy. It skips the tab after the colon itself.
    std::string value(line.substr(kName.size()));
    const char* begin = value.c_str();
    char* parsed = nullptr;
    double dpi = std::strtod(begin, &parsed);
    // The first Xft.dpi line decides: if its value is no number, later lines aren't tried.
    if (parsed == begin) return std::nullopt;
    while (*parsed == ' ' || *parsed == '\t' || *parsed == '\r') ++parsed;
    // Refuses trailing text, as in "96dpi", and the "inf" and "nan" that strtod accepts.
    if (*parsed != '\0' || !std::isfinite(dpi)) return std::nullopt;
    return dpi;
  }
  return std::nullopt;
}

int ClampScaleFactor(int reported) {
  return std::clamp(reported, 1, kMaxScaleFactor);
}

int ScaleFactorFromFractional(std::uint32_t scaleIn120ths) {
  // 150 gives 1 with 30 left over, so 2; 120 gives exactly 1. A scale of 0 gives 0, which the
  // clamp raises to 1.
  std::uint32_t whole = scaleIn120ths / 120 + (scaleIn120ths % 120 != 0 ? 1 : 0);
  return static_cast<int>(std::clamp<std::uint32_t>(whole, 1, kMaxScaleFactor));
}

void EnlargeInto(const Picture& picture, int factor, std::uint32_t* target, int strideInPixels) {
  const int width = picture.Width();
  const std::size_t rowBytes = static_cast<std::size_t>(width) * factor * sizeof(std::uint32_t);
  for (int y = 0; y < picture.Height(); ++y) {
    const std::uint32_t* source = picture.Row(y);
    // Picture row y starts at buffer row y * factor. Rows advance by the stride, but only width *
    // factor pixels are written, so any padding after them is left alone.
    std::uint32_t* first = target + static_cast<std::size_t>(y) * factor * strideInPixels;
    if (factor == 1) {
      std::memcpy(first, source, rowBytes);
      continue;
    }
    for (int x = 0; x < width; ++x)
      std::fill_n(first + static_cast<std::size_t>(x) * factor, factor, source[x]);
    // The first enlarged row is complete by now, so the other factor - 1 rows of the block are
    // plain copies of it.
    for (int copy = 1; copy < factor; ++copy) {
      std::memcpy(first + static_cast<std::size_t>(copy) * strideInPixels, first, rowBytes);
    }
  }
}

namespace {
// C++ division rounds towards zero, which would put -1 / 2 at 0, inside the window; this gives -1.
// Exact quotients stay: -4 / 2 is -2. The divisor must be positive.
int FloorDivide(int value, int divisor) {
  int quotient = value / divisor;
  return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}
}  // namespace

Point PictureFromScreen(Point screen, int factor) {
  // Besides being the identity for 1, this keeps a factor of 0 from reaching the division.
  if (factor <= 1) return screen;
  return {FloorDivide(screen.x, factor), FloorDivide(screen.y, factor)};
}

}  // namespace toolkit
