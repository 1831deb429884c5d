/*
 * Pairs the id of each Word style with its name in one compile-time constant, so that code needing
 * either one takes both from the same place.
 */
#pragma once

#include <array>

/// A style of our Word documents. Word translates the id when it saves ("Titre1"), never the name.
struct WordStyle
{
    const char *id;
    const char *name;
};

namespace WordStyles {

inline constexpr WordStyle normal{"Normal", "Normal"};
inline constexpr WordStyle eyebrow{"Eyebrow", "Surtitre"};
inline constexpr WordStyle title{"Title", "Title"};
inline constexpr WordStyle subtitle{"Subtitle", "Subtitle"};
// Id and name differ by more than case here, "Heading1" against "heading 1", so a match on one
// cannot stand in for a match on the other.
inline constexpr WordStyle heading1{"Heading1", "heading 1"};
inline constexpr WordStyle heading2{"Heading2", "heading 2"};
inline constexpr WordStyle heading3{"Heading3", "heading 3"};
inline constexpr WordStyle heading4{"Heading4", "heading 4"};
inline constexpr WordStyle fieldLabel{"FieldLabel", "Intitulé de champ"};
inline constexpr WordStyle meta{"Meta", "Informations"};
inline constexpr WordStyle quote{"Quote", "Quote"};
inline constexpr WordStyle listParagraph{"ListParagraph", "List Paragraph"};
inline constexpr WordStyle hyperlink{"Hyperlink", "Hyperlink"};

}
