#pragma once
// Searching a text for many keys at once: one pass over the text finds the
// first occurrence of every key (an Aho-Corasick automaton). The cost of a
// pass is linear in the text plus the number of keys found, whatever the
// number, length or overlap of the keys.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sw::text {

class MultiKeySearch {
public:
    // An empty key occurs nowhere. Keys may repeat; each index is reported.
    explicit MultiKeySearch(const std::vector<std::string>& keys);

    std::size_t keyCount() const { return keyCount_; }

    // Calls found(key, end) once for every key that occurs in `text`, at its
    // first occurrence; `end` is the index just past it. Calls come in the
    // order of `end`. Not reentrant: a search object serves one pass at a time.
    template <class Found>
    void forEachFirstOccurrence(std::string_view text, Found&& found);

private:
    static constexpr std::uint32_t kRoot = 0;
    static constexpr std::uint32_t kNone = 0;  // the root is never an output

    struct Node {
        std::vector<std::pair<unsigned char, std::uint32_t>> next;
        std::uint32_t fail = kRoot;
        // The nearest node on the failure chain (itself included) that ends
        // a key, or kNone.
        std::uint32_t output = kNone;
        // The keys that end exactly here (repeated keys share a node).
        std::vector<std::uint32_t> keys;
    };

    std::uint32_t child(std::uint32_t node, unsigned char c) const;
    std::uint32_t step(std::uint32_t node, unsigned char c) const;

    std::vector<Node> nodes_;
    std::array<std::uint32_t, 256> rootNext_{};
    std::size_t keyCount_ = 0;
    // Pass number in which each node's keys were last reported.
    std::vector<std::uint64_t> reportedIn_;
    std::uint64_t pass_ = 0;
};

template <class Found>
void MultiKeySearch::forEachFirstOccurrence(std::string_view text, Found&& found) {
    ++pass_;
    std::uint32_t state = kRoot;
    for (std::size_t i = 0; i < text.size(); ++i) {
        state = step(state, static_cast<unsigned char>(text[i]));
        // The output chain lists the keys ending here from the longest down.
        // A key reported before in this pass had all its suffix keys reported
        // with it, so the walk stops at the first one already seen.
        for (std::uint32_t out = nodes_[state].output; out != kNone;
             out = nodes_[nodes_[out].fail].output) {
            if (reportedIn_[out] == pass_) break;
            reportedIn_[out] = pass_;
            for (const std::uint32_t key : nodes_[out].keys)
                found(static_cast<std::size_t>(key), i + 1);
        }
    }
}

}  // namespace sw::text
