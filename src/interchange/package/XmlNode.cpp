#include "interchange/package/XmlNode.h"

#include <algorithm>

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
    QList<XmlNode> found;
    for (int index = find(name, m_index + 1); index < element().next; index = find(name, index + 1))
        found.append(at(index));
    return found;
}

QList<XmlNode> XmlNode::outermost(QStringView name) const
{
    QList<XmlNode> found;
    for (int index = find(name, m_index + 1); index < element().next; index = find(name, found.last().element().next))
        found.append(at(index));
    return found;
}

std::optional<XmlNode> XmlNode::firstDescendant(QStringView name) const
{
    const int index = find(name, m_index + 1);
    return index < element().next ? std::optional(at(index)) : std::nullopt;
}

XmlNode XmlNode::at(int index) const
{
    XmlNode node(m_tree);
    node.m_index = index;
    return node;
}

int XmlNode::find(QStringView name, int index) const
{
    // A walk of the descendants would go over the same elements again at each level of a deep document.
    const std::vector<int> &named = m_tree->elementsNamed(name);
    const auto found = std::ranges::lower_bound(named, index);
    return found == named.end() ? element().next : std::min(*found, element().next);
}
