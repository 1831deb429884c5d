#pragma once

#include "interchange/package/XmlTree.h"

#include <QList>

#include <algorithm>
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

    /// Hands each of `outermost(name)` to `visit`, without making a list of them.
    void forEachOutermost(QStringView name, const auto &visit) const { forEachNamed(name, Nesting::Skipped, visit); }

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
    enum class Nesting { Included, Skipped };

    [[nodiscard]] XmlNode at(int index) const;
    [[nodiscard]] const XmlTree::Element &element() const { return m_tree->m_elements[m_index]; }

    /// The elements of that name inside this one, with or without those inside the ones found.
    [[nodiscard]] QList<XmlNode> named(QStringView name, Nesting nesting) const;

    void forEachNamed(QStringView name, Nesting nesting, const auto &visit) const
    {
        const int end = element().next;
        // Where to look on from, past what was found and, unless wanted, what lies inside it.
        const auto take = [&](int index) {
            visit(at(index));
            return nesting == Nesting::Included ? index + 1 : m_tree->m_elements[index].next;
        };
        if (isSmall()) {
            for (int index = m_index + 1; index < end;)
                index = isNamed(index, name) ? take(index) : index + 1;
            return;
        }
        // Each next one is further along the same index, which is gone through once.
        const std::vector<int> &named = indexOf(name);
        int from = m_index + 1;
        for (auto index = std::ranges::lower_bound(named, from); index != named.end() && *index < end; ++index) {
            if (*index >= from)
                from = take(*index);
        }
    }

    /// The elements of that name in the whole document, in order.
    [[nodiscard]] const std::vector<int> &indexOf(QStringView name) const;

    /// The first element of that name inside this one, from `index` on; `element().next` when there is none.
    [[nodiscard]] int find(QStringView name, int index) const;

    /// Holds so few elements that a walk of them costs less than a search of the index, which grows with the document.
    [[nodiscard]] bool isSmall() const;
    [[nodiscard]] bool isNamed(int index, QStringView name) const;

    Tree m_tree;
    int m_index = 0;
};

Q_DECLARE_TYPEINFO(XmlNode, Q_RELOCATABLE_TYPE);
