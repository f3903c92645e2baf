// A named string-table index must name a text: an index whose default is the
// blank of an unlisted index would show nothing where the code expects words.

#include <gtest/gtest.h>

#include <string>

#include "core/lang/string_table.h"
#include "core/lang/text_id.h"
#include "core/text/text_util.h"

namespace sw {
namespace {

TEST(TextIds, EveryNameHasADefaultText) {
    for (const TextId id : kNamedTextIds) {
        EXPECT_FALSE(text::trimView(lang::defaultText(id)).empty())
            << "TextId " << static_cast<int>(id) << " has no default text";
    }
}

}  // namespace
}  // namespace sw
