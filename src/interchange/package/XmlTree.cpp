/*
 * Builds the flat storage of a document from a parser's calls, then looks up words, text and names
 * in it. `m_open` holds the indexes of the elements still open, innermost last, starting with the
 * document at 0. An element gets the end of its text and its `next` only on closing, so `finish`
 * must run before nodes read the tree.
 */
#include "interchange/package/XmlTree.h"

namespace {

QStringView withoutPrefix(QStringView name)
{
    // Without a colon `indexOf` gives -1, so the slice starts at 0 and keeps the whole name.
    return name.sliced(name.indexOf(':') + 1);
}

}

XmlTree::XmlTree()
    : m_open{0}
{
    m_elements.append({});
}

bool XmlTree::open(QStringView name)
{
    // The document counts as one open entry, so 256 elements can nest inside it.
    if (m_open.size() > maximumDepth)
        return false;
    const int attributeCount = m_attributes.size();
    m_open.push_back(m_elements.size());
    m_elements.append({.name = store(withoutPrefix(name)),
                       .text = {int(m_text.size())},
                       .attributes = {attributeCount, attributeCount}});
    return true;
}

void XmlTree::addAttribute(QStringView name, QStringView value)
{
    if (name.startsWith(u"xmlns:"))
        return;
    m_attributes.append({store(withoutPrefix(name)), store(value)});
    ++m_elements.back().attributes.end;
}

void XmlTree::addText(QStringView text)
{
    m_text += text;
}

void XmlTree::close()
{
    if (m_open.empty())
        return;
    Element &element = m_elements[m_open.back()];
    element.text.end = int(m_text.size());
    element.next = m_elements.size();
    m_open.pop_back();
}

void XmlTree::finish()
{
    while (!m_open.empty())
        close();
}

XmlTree::Range XmlTree::store(QStringView text)
{
    // Another word in the same slot is simply replaced and may be stored again later; ranges
    // already given out stay valid, because `m_words` only grows.
    Range &recent = m_recentWords[qHash(text) % m_recentWords.size()];
    if (word(recent) != text) {
        recent = {int(m_words.size()), int(m_words.size() + text.size())};
        m_words += text;
    }
    return recent;
}

QStringView XmlTree::word(Range range) const
{
    return QStringView(m_words).sliced(range.begin, range.end - range.begin);
}

QStringView XmlTree::text(Range range) const
{
    return QStringView(m_text).sliced(range.begin, range.end - range.begin);
}

const std::vector<int> &XmlTree::elementsNamed(QStringView name)
{
    if (const auto known = m_elementsByName.find(name); known != m_elementsByName.end())
        return known->second;
    // A map does not move its values, so lists returned earlier survive this insertion.
    std::vector<int> &indexes = m_elementsByName[name.toString()];
    for (int index = 0; index < m_elements.size(); ++index) {
        if (word(m_elements[index].name) == name)
            indexes.push_back(index);
    }
    return indexes;
}
