/*
 * Builds the Aho-Corasick automaton. The constructor first inserts the keys into a trie: the
 * root's children sit in the 256-entry rootNext_, and every other node keeps a list of pairs. It
 * then sets failure and output links breadth-first. child and step are the transitions used both
 * while linking and by forEachFirstOccurrence.
 */
#include "core/text/multi_search.h"

#include <deque>

namespace sw::text {

MultiKeySearch::MultiKeySearch(const std::vector<std::string>& keys) : keyCount_(keys.size()) {
    nodes_.emplace_back();
    // The root is never anyone's child, so kRoot in this table means there is no child for that
    // byte.
    rootNext_.fill(kRoot);
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const std::string& key = keys[k];
        // An empty key gets no node, though keyCount_ still counts it.
        if (key.empty()) continue;
        std::uint32_t node = kRoot;
        for (const char ch : key) {
            const auto c = static_cast<unsigned char>(ch);
            std::uint32_t next = child(node, c);
            if (next == kRoot) {
                next = static_cast<std::uint32_t>(nodes_.size());
                nodes_.emplace_back();
                if (node == kRoot) {
                    rootNext_[c] = next;
                } else {
                    nodes_[node].next.emplace_back(c, next);
                }
            }
            node = next;
        }
        // A repeated key ends on the same node and adds its index to that node's list.
        nodes_[node].keys.push_back(static_cast<std::uint32_t>(k));
    }

    // Failure links in breadth-first order, so a node's failure target is
    // complete before the node's children are linked.
    std::deque<std::uint32_t> queue;
    for (const std::uint32_t first : rootNext_) {
        if (first == kRoot) continue;
        // Nodes of depth one always fail to the root.
        nodes_[first].fail = kRoot;
        queue.push_back(first);
    }
    while (!queue.empty()) {
        const std::uint32_t node = queue.front();
        queue.pop_front();
        Node& n = nodes_[node];
        // Because the failure target is shallower, it was dequeued earlier and its output is
        // final. A node that ends no key inherits that output.
        n.output = n.keys.empty() ? nodes_[n.fail].output : node;
        for (const auto& [c, target] : n.next) {
            // The child's failure target is the parent's failure target stepped by the same byte.
            nodes_[target].fail = step(n.fail, c);
            queue.push_back(target);
        }
    }
    // Every entry starts at 0, and pass_ is incremented before each pass, so no node counts as
    // reported in the first pass.
    reportedIn_.assign(nodes_.size(), 0);
}

std::uint32_t MultiKeySearch::child(std::uint32_t node, unsigned char c) const {
    if (node == kRoot) return rootNext_[c];
    // A linear scan of the node's pairs, in insertion order.
    for (const auto& [ch, target] : nodes_[node].next) {
        if (ch == c) return target;
    }
    return kRoot;
}

std::uint32_t MultiKeySearch::step(std::uint32_t node, unsigned char c) const {
    while (true) {
        const std::uint32_t next = child(node, c);
        // The walk up the failure chain ends at the root, whose missing child means starting over
        // from the root.
        if (next != kRoot || node == kRoot) return next;
        node = nodes_[node].fail;
    }
}

}  // namespace sw::text
