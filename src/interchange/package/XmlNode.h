#pragma once

#include "interchange/package/XmlTree.h"

#include <QList>

#include <optional>

/// An element of a parsed XML or HTML document, or that document itself (see `SafeMarkup`). Names come without their
/// prefix, so "w:t" answers to "t", and every list is in document order. A node keeps its document alive.
class XmlNode
{
public:
    using Tree = QExplicitlySharedDataPointer<XmlTree>;

    /// The document of a finished tree.
    explicit XmlNode(Tree tree);

    [[nodiscard]] QStringView name() const;

    /// Empty when there is no such attribute.
    [[nodiscard]] QString attribute(QStringView name) const;

    /// All the text inside, at any depth.
    [[nodiscard]] QString text() const;

    [[nodiscard]] QList<XmlNode> children(QStringView name) const;

    /// The elements of that name at any depth inside, those within one another included.
    [[nodiscard]] QList<XmlNode> descendants(QStringView name) const;

    /// Like `descendants`, without those within one another: no text is then met twice.
    [[nodiscard]] QList<XmlNode> outermost(QStringView name) const;

    [[nodiscard]] std::optional<XmlNode> firstDescendant(QStringView name) const;

    void forEachChild(const auto &visit) const
    {
        for (int child = m_index + 1; child < element().next; child = m_tree->m_elements[child].next)
            visit(at(child));
    }

    /// Hands each child to `onChild`, and the text before, between and after the children to `onText`.
    void scan(const auto &onText, const auto &onChild) const
    {
        int position = element().text.begin;
        forEachChild([&](const XmlNode &child) {
            onText(m_tree->text({position, child.element().text.begin}));
            onChild(child);
            position = child.element().text.end;
        });
        onText(m_tree->text({position, element().text.end}));
    }

private:
    [[nodiscard]] XmlNode at(int index) const;
    [[nodiscard]] const XmlTree::Element &element() const { return m_tree->m_elements[m_index]; }

    /// The first element of that name inside this one, from `index` on; `element().next` when there is none.
    [[nodiscard]] int find(QStringView name, int index) const;

    Tree m_tree;
    int m_index = 0;
};

Q_DECLARE_TYPEINFO(XmlNode, Q_RELOCATABLE_TYPE);
