/*
 * Answers queries about one element by reading the flat lists of a shared XmlTree. A node is only
 * a pointer to that tree and an index, so going to another element means making a node with
 * another index. What lies inside an element runs from `m_index + 1` up to, but without,
 * `element().next`, and the searches stay within that range. Short ranges are walked, while longer
 * ones use the tree's index of names.
 */
#include "interchange/package/XmlNode.h"

XmlNode::XmlNode(Tree tree)
    : m_tree(std::move(tree))
{
}

QStringView XmlNode::name() const
{
    return m_tree->word(element().name);
}

QString XmlNode::attribute(QStringView name) const
{
    for (int index = element().attributes.begin; index < element().attributes.end; ++index) {
        const XmlTree::Attribute &attribute = m_tree->m_attributes[index];
        if (m_tree->word(attribute.name) == name)
            return m_tree->word(attribute.value).toString();
    }
    return {};
}

QString XmlNode::text() const
{
    return m_tree->text(element().text).toString();
}

QList<XmlNode> XmlNode::children(QStringView name) const
{
    QList<XmlNode> found;
    forEachChild([&](const XmlNode &child) {
        if (child.name() == name)
            found.append(child);
    });
    return found;
}

QList<XmlNode> XmlNode::descendants(QStringView name) const
{
    return named(name, Nesting::Included);
}

QList<XmlNode> XmlNode::outermost(QStringView name) const
{
    return named(name, Nesting::Skipped);
}

std::optional<XmlNode> XmlNode::firstDescendant(QStringView name) const
{
    // Starting one past this element keeps it from finding itself.
    const int index = find(name, m_index + 1);
    return index < element().next ? std::optional(at(index)) : std::nullopt;
}

XmlNode XmlNode::at(int index) const
{
    XmlNode node(m_tree);
    node.m_index = index;
    return node;
}

QList<XmlNode> XmlNode::named(QStringView name, Nesting nesting) const
{
    QList<XmlNode> found;
    forEachNamed(name, nesting, [&](const XmlNode &node) { found.append(node); });
    return found;
}

// The first request for a name adds its list to the tree, so the other nodes of that tree profit
// from it.
const std::vector<int> &XmlNode::indexOf(QStringView name) const
{
    return m_tree->elementsNamed(name);
}

int XmlNode::find(QStringView name, int index) const
{
    const int end = element().next;
    if (isSmall()) {
        while (index < end && !isNamed(index, name))
            ++index;
        return index;
    }
    // A walk of the descendants would go over the same elements again at each level of a deep document.
    const std::vector<int> &named = indexOf(name);
    // With `named` {3, 8, 20} and `end` 15, a search from 5 gives 8; one from 9 meets 20 and gives
    // 15, which means none.
    const auto found = std::ranges::lower_bound(named, index);
    return found == named.end() ? end : std::min(*found, end);
}

bool XmlNode::isSmall() const
{
    constexpr int fewElements = 32;
    // The difference counts this element too, so a small one holds at most 31 others.
    return element().next - m_index <= fewElements;
}

bool XmlNode::isNamed(int index, QStringView name) const
{
    return m_tree->word(m_tree->m_elements[index].name) == name;
}
