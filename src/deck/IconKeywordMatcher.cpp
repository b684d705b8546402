/*
 * Picks an icon for a hotkey name by searching the text for keywords with an Aho–Corasick
 * automaton. Construction sorts the keywords by priority, so an index into m_keywords is also a
 * rank and the smallest index wins. The automaton stores those indices, which is why compile()
 * must run before buildAutomaton(). match() then reads the text once, follows fail links on a
 * mismatch and keeps the smallest index whose matching rule holds.
 */
#include "deck/IconKeywordMatcher.h"

#include <algorithm>
#include <deque>
#include <map>

namespace quenza {

namespace {

bool isAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiLetterOrDigit(char16_t c)
{
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9');
}

bool isAsciiOnly(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

} // namespace

IconKeywordMatcher::IconKeywordMatcher(std::span<const IconKeywordRow> rows)
{
    compile(rows);
    buildAutomaton();
}

const IconKeywordMatcher &IconKeywordMatcher::builtIn()
{
    static const IconKeywordMatcher matcher(iconKeywordTable());
    return matcher;
}

void IconKeywordMatcher::compile(std::span<const IconKeywordRow> rows)
{
    for (const IconKeywordRow &row : rows) {
        const QString icon = QString::fromUtf8(row.icon);
        for (const char *raw : row.keywords) {
            QString keyword = QString::fromUtf8(raw).trimmed().toLower();
            // A keyword of spaces alone is empty after trimming and would end at the root, the
            // state that stands for nothing matched.
            if (keyword.isEmpty())
                continue;
            const bool word = isAsciiOnly(keyword);
            m_keywords.push_back({std::move(keyword), icon, word});
        }
    }
    // From here on the position is the rank: "cat", "heart", "dog" in table order become heart 0,
    // cat 1, dog 2. The order must not change once the automaton holds these indices.
    std::stable_sort(
        m_keywords.begin(), m_keywords.end(),
        [](const CompiledIconKeyword &a, const CompiledIconKeyword &b) { return a.keyword.size() > b.keyword.size(); });
}

void IconKeywordMatcher::buildAutomaton()
{
    // Trie first, with ordered children so the flattened edges come out sorted.
    std::vector<std::map<char16_t, int>> children(1);
    // These two lists hold only the keywords ending exactly at a node; what the fail chain adds is
    // merged in by the breadth-first pass.
    std::vector<int> ownPlain(1, kNone);
    std::vector<std::vector<WordOutput>> ownWords(1);
    for (int index = 0; index < int(m_keywords.size()); ++index) {
        const CompiledIconKeyword &entry = m_keywords[size_t(index)];
        int node = 0;
        for (QChar c : entry.keyword) {
            auto [it, inserted] = children[size_t(node)].try_emplace(c.unicode(), int(children.size()));
            if (inserted) {
                children.emplace_back();
                ownPlain.push_back(kNone);
                ownWords.emplace_back();
            }
            node = it->second;
        }
        // Indices arrive in increasing order, so each node's outputs stay sorted
        // and a repeated keyword keeps its first (winning) index in front.
        if (entry.wordMatch)
            ownWords[size_t(node)].push_back({index, int(entry.keyword.size())});
        else
            ownPlain[size_t(node)] = std::min(ownPlain[size_t(node)], index);
    }

    m_nodes.assign(children.size(), Node{});
    for (size_t node = 0; node < children.size(); ++node) {
        Node &n = m_nodes[node];
        n.edgeBegin = int(m_edges.size());
        n.edgeCount = int(children[node].size());
        for (const auto &[character, target] : children[node])
            m_edges.push_back({character, target});
        n.wordBegin = int(m_wordOutputs.size());
        n.wordCount = int(ownWords[node].size());
        m_wordOutputs.insert(m_wordOutputs.end(), ownWords[node].begin(), ownWords[node].end());
    }
    // One slot for each UTF-16 code unit, so child() can index it with any character without a
    // range check.
    m_rootChildren.assign(0x10000, kNoNode);
    for (const auto &[character, target] : children[0])
        m_rootChildren[character] = target;

    // Breadth first, so every fail target is finished before the nodes that use it.
    std::deque<int> queue;
    // Children of the root keep the default fail of 0. The search in the loop below would find the
    // child itself and make it its own fail target.
    for (const auto &[character, target] : children[0])
        queue.push_back(target);
    while (!queue.empty()) {
        const int node = queue.front();
        queue.pop_front();
        Node &n = m_nodes[size_t(node)];
        const Node &fail = m_nodes[size_t(n.fail)];
        const int ownWordMin = n.wordCount > 0 ? m_wordOutputs[size_t(n.wordBegin)].index : kNone;
        n.plainIndex = std::min(ownPlain[size_t(node)], fail.plainIndex);
        // A fail node without word keywords passes on its own link, so match() jumps straight
        // between nodes that have some.
        n.wordLink = fail.wordCount > 0 ? n.fail : fail.wordLink;
        n.chainMin = std::min({ownPlain[size_t(node)], ownWordMin, fail.chainMin});

        // A child's fail target is the longest proper suffix of its path that is also in the trie.
        // With "star" and "tar", the node for "st" fails to "t", "sta" to "ta" and "star" to
        // "tar", so reading "star" finds both keywords.
        for (const auto &[character, target] : children[size_t(node)]) {
            int f = n.fail;
            int next = child(f, character);
            while (next == kNoNode && f != 0) {
                f = m_nodes[size_t(f)].fail;
                next = child(f, character);
            }
            m_nodes[size_t(target)].fail = next == kNoNode ? 0 : next;
            queue.push_back(target);
        }
    }
}

// Follows a trie edge only and returns kNoNode if there is none; falling back along fail links is
// left to the callers.
int IconKeywordMatcher::child(int node, char16_t character) const
{
    if (node == 0)
        return m_rootChildren[character];
    const Node &n = m_nodes[size_t(node)];
    const Edge *begin = m_edges.data() + n.edgeBegin;
    const Edge *end = begin + n.edgeCount;
    if (n.edgeCount <= 8) {
        for (const Edge *e = begin; e != end; ++e) {
            if (e->character == character)
                return e->target;
        }
        return kNoNode;
    }
    // The binary search needs edges sorted by character, which the ordered maps in
    // buildAutomaton() provide.
    const Edge *e = std::lower_bound(begin, end, character,
                                     [](const Edge &edge, char16_t c) { return edge.character < c; });
    return e != end && e->character == character ? e->target : kNoNode;
}

// The range is start inclusive, end exclusive. For "cat", the texts "cats" and "cat2" hold, while
// "catsup" fails at the u after the plural and "tomcat" fails at the m before the start.
bool IconKeywordMatcher::wordBoundaryHolds(QStringView text, qsizetype start, qsizetype end)
{
    if (start > 0 && isAsciiLetterOrDigit(text[start - 1].unicode()))
        return false;
    if (end < text.size() && text[end] == u's')
        ++end; // a plural
    return end >= text.size() || !isAsciiLetter(text[end].unicode());
}

QString IconKeywordMatcher::match(QStringView loweredText) const
{
    int best = kNone;
    int state = 0;
    for (qsizetype position = 0; position < loweredText.size(); ++position) {
        const char16_t c = loweredText[position].unicode();
        int next = child(state, c);
        while (next == kNoNode && state != 0) {
            state = m_nodes[size_t(state)].fail;
            next = child(state, c);
        }
        state = next == kNoNode ? 0 : next;

        const Node &n = m_nodes[size_t(state)];
        // chainMin ignores word boundaries, so it is a lower bound on what can match here; if it
        // does not beat best, the outputs need no look. States without outputs hold kNone and are
        // skipped too.
        if (n.chainMin >= best)
            continue;
        // Plain keywords need no boundary check and plainIndex already covers the fail chain, so
        // one comparison settles them all.
        best = std::min(best, n.plainIndex);
        const qsizetype end = position + 1;
        for (int w = n.wordCount > 0 ? state : n.wordLink; w != kNoNode; w = m_nodes[size_t(w)].wordLink) {
            const Node &outputs = m_nodes[size_t(w)];
            for (int k = 0; k < outputs.wordCount; ++k) {
                const WordOutput &output = m_wordOutputs[size_t(outputs.wordBegin + k)];
                // Indices ascend within a node, so no later output can be better. Nodes further
                // along the chain still can, so only the inner loop ends.
                if (output.index >= best)
                    break;
                // The length turns the end back into a start: "cat" in "my cat" ends at 6, so it
                // starts at 3, after the space.
                if (wordBoundaryHolds(loweredText, end - output.length, end)) {
                    best = output.index;
                    break;
                }
            }
        }
    }
    return best == kNone ? QString() : m_keywords[size_t(best)].icon;
}

} // namespace quenza
