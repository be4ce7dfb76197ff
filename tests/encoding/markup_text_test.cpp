// SPDX-License-Identifier: MIT
// Text shown as it stands where simple markup is read.
#include "encoding/markup_text.h"

#include <gtest/gtest.h>

namespace {

TEST(MarkupText, TagsAndEntitiesAreShownNotRead) {
  EXPECT_EQ(encoding::EscapeMarkup("<a href='x'>&amp;</a> \"q\""),
            "&lt;a href=&apos;x&apos;&gt;&amp;amp;&lt;/a&gt; &quot;q&quot;");
  EXPECT_EQ(encoding::EscapeMarkup("plain \xD0\x94\xD0\xBD\xD0\xB8"), "plain \xD0\x94\xD0\xBD\xD0\xB8");
  EXPECT_EQ(encoding::EscapeMarkup(""), "");
}

}  // namespace
