#pragma once

#include "deck/IconKeywordTable.h"

#include <QString>
#include <QStringView>

#include <limits>
#include <span>
#include <vector>

namespace quenza {

// One entry of the compiled keyword list.
struct CompiledIconKeyword {
    QString keyword; // trimmed and lowercased
    QString icon;
    // ASCII-only keywords match as words (no letter or digit before, an optional
    // plural "s", then no letter); all others match as plain substrings.
    bool wordMatch = false;
};

// The icon keyword table compiled for matching: keywords ordered longest first
// (equal lengths keep table order), and an Aho–Corasick automaton over them so a
// name is read once instead of being compared against every keyword. The result
// is always that of the first keyword in compiled order that matches.
class IconKeywordMatcher {
public:
    explicit IconKeywordMatcher(std::span<const IconKeywordRow> rows);

    // The matcher for the built-in table, built on first use (thread-safe).
    static const IconKeywordMatcher &builtIn();

    // The icon of the first compiled keyword that matches the already lowercased
    // text, or an empty string.
    QString match(QStringView loweredText) const;

    // The compiled list in matching order: longest first, then table order.
    const std::vector<CompiledIconKeyword> &keywords() const { return m_keywords; }

private:
    static constexpr int kNone = std::numeric_limits<int>::max(); // no keyword index
    static constexpr int kNoNode = -1;

    struct Node {
        int edgeBegin = 0; // into m_edges, sorted by character
        int edgeCount = 0;
        int fail = 0;
        int plainIndex = kNone; // smallest substring-keyword index ending here or on the fail chain
        int wordBegin = 0;      // into m_wordOutputs: word keywords ending exactly here
        int wordCount = 0;
        int wordLink = kNoNode; // nearest node on the fail chain with word keywords
        int chainMin = kNone;   // smallest keyword index ending here or on the fail chain
    };
    struct Edge {
        char16_t character;
        int target;
    };
    struct WordOutput {
        int index;
        int length;
    };

    void compile(std::span<const IconKeywordRow> rows);
    void buildAutomaton();
    int child(int node, char16_t character) const;
    static bool wordBoundaryHolds(QStringView text, qsizetype start, qsizetype end);

    std::vector<CompiledIconKeyword> m_keywords;
    std::vector<Node> m_nodes;
    std::vector<Edge> m_edges;
    std::vector<WordOutput> m_wordOutputs;
    // The root is visited after almost every character, so its children are looked
    // up directly by UTF-16 code unit instead of searched.
    std::vector<int> m_rootChildren;
};

} // namespace quenza
