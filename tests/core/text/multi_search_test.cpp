/*
 * Tests MultiKeySearch. One pass over a text calls back once per key for that key's first
 * occurrence, giving the key's index and the offset just past its end. Results are compared with
 * std::string::find, first on a fixed case and then on random texts with random keys.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/text/multi_search.h"

using sw::text::MultiKeySearch;

namespace {

using Hits = std::vector<std::pair<std::size_t, std::size_t>>;  // key, end

// Collects the callbacks in call order, so the order can be checked as well.
Hits search(MultiKeySearch& s, std::string_view text) {
    Hits hits;
    s.forEachFirstOccurrence(
        text, [&](std::size_t key, std::size_t end) { hits.emplace_back(key, end); });
    return hits;
}

// What std::string::find says.
Hits expected(const std::vector<std::string>& keys, std::string_view text) {
    Hits hits;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        // Empty keys are never reported, which matches the empty key in the fixed case.
        if (keys[k].empty()) continue;
        const std::size_t at = text.find(keys[k]);
        if (at != std::string_view::npos) hits.emplace_back(k, at + keys[k].size());
    }
    return hits;
}

}  // namespace

TEST(MultiKeySearch, ReportsTheFirstOccurrenceOfEveryKeyOnce) {
    const std::vector<std::string> keys = {"Param1", "Param10", "Enum1", "", "Param1", "am1"};
    MultiKeySearch s(keys);
    // Duplicate keys get a call each. "Param1" at indices 0 and 4 and the nested "am1" all end at
    // 6, before "Param10" ends at 7.
    EXPECT_EQ(search(s, "Param10 = Enum1, Param1 ="),
              (Hits{{0, 6}, {4, 6}, {5, 6}, {1, 7}, {2, 15}}));
    // Each pass starts afresh.
    EXPECT_EQ(search(s, "xParam1"), (Hits{{0, 7}, {4, 7}, {5, 7}}));
    EXPECT_EQ(search(s, ""), Hits{});
}

TEST(MultiKeySearch, AgreesWithFindOnRandomTextsAndNestedKeys) {
    // A fixed seed makes any failing round repeat.
    std::mt19937 random(12345);
    const auto randomText = [&](std::size_t length) {
        std::string text;
        // With a three-letter alphabet and keys up to five letters long, overlapping, nested,
        // repeated and empty keys come up often.
        for (std::size_t i = 0; i < length; ++i) text += "ab="[random() % 3];
        return text;
    };
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> keys;
        const std::size_t count = 1 + random() % 12;
        for (std::size_t k = 0; k < count; ++k) keys.push_back(randomText(random() % 6));
        MultiKeySearch s(keys);
        for (int line = 0; line < 5; ++line) {
            const std::string text = randomText(random() % 40);
            Hits hits = search(s, text);
            // Calls come in the order of their end; keys ending together in any order.
            EXPECT_TRUE(std::is_sorted(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
                return a.second < b.second;
            }));
            // After the order check, both sides are sorted so that keys ending at the same offset
            // compare in any order.
            std::sort(hits.begin(), hits.end());
            Hits want = expected(keys, text);
            std::sort(want.begin(), want.end());
            ASSERT_EQ(hits, want) << text;
        }
    }
}
