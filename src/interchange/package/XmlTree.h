#pragma once

#include <QSharedData>
#include <QString>

#include <array>
#include <map>
#include <memory>
#include <vector>

/// The storage behind `XmlNode`, filled by a parser. Elements lie in one list in document order and their text in
/// one string, so that even a file made of millions of tiny elements takes only a few times its own size.
class XmlTree : public QSharedData
{
public:
    /// Far deeper than any real document, and shallow enough for every recursive walk.
    static constexpr int maximumDepth = 256;

    /// Starts with the document itself, a nameless element around all others.
    XmlTree();

    /// Starts an element inside the open one. False, and nothing done, when that would nest too deeply.
    [[nodiscard]] bool open(QStringView name);

    /// Only straight after `open`.
    void addAttribute(QStringView name, QStringView value);
    void addText(QStringView text);
    void close();

    /// Closes what is still open, the document included.
    void finish();

private:
    friend class XmlNode;

    /// A list in blocks that stay where they are: a long one is never copied to grow, and finding an item costs no
    /// more than a shift.
    template <typename Item>
    class Blocks
    {
    public:
        [[nodiscard]] Item &operator[](int index) { return m_blocks[index >> blockBits][index & blockMask]; }
        [[nodiscard]] const Item &operator[](int index) const
        {
            return m_blocks[index >> blockBits][index & blockMask];
        }
        [[nodiscard]] int size() const { return m_size; }
        [[nodiscard]] Item &back() { return (*this)[m_size - 1]; }

        void append(const Item &item)
        {
            if ((m_size & blockMask) == 0)
                m_blocks.push_back(std::make_unique<Item[]>(blockSize));
            (*this)[m_size++] = item;
        }

    private:
        static constexpr int blockBits = 10;
        static constexpr int blockSize = 1 << blockBits;
        static constexpr int blockMask = blockSize - 1;

        std::vector<std::unique_ptr<Item[]>> m_blocks;
        int m_size = 0;
    };

    struct Range
    {
        int begin = 0;
        int end = 0;
    };

    struct Attribute
    {
        Range name;
        Range value;
    };

    struct Element
    {
        Range name;
        Range text;       ///< In `m_text`, that of its descendants included.
        Range attributes; ///< In `m_attributes`.
        int next = 0;     ///< The first element that is not inside this one.
    };

    [[nodiscard]] Range store(QStringView text);
    [[nodiscard]] QStringView word(Range range) const;
    [[nodiscard]] QStringView text(Range range) const;

    /// The indexes of the elements of that name, in order.
    [[nodiscard]] const std::vector<int> &elementsNamed(QStringView name);

    Blocks<Element> m_elements;
    Blocks<Attribute> m_attributes;
    QString m_words;                       ///< Names and attribute values.
    std::array<Range, 1024> m_recentWords; ///< By their hash. The same few words fill most of a document.
    QString m_text;
    std::map<QString, std::vector<int>, std::less<>> m_elementsByName; ///< For the names asked for so far.
    std::vector<int> m_open;
};
