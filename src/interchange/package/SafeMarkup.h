#pragma once

#include "interchange/package/XmlNode.h"

/// Parses markup that nobody vouches for: no declarations, nothing loaded from elsewhere, a bounded depth.
/// Both functions return the document, whose child is the root element, or throw a `UserError`.
namespace SafeMarkup {

/// A well-formed XML file in UTF-8 or UTF-16.
[[nodiscard]] XmlNode xml(const QByteArray &bytes);

/// A web page, repaired where tags are missing. Its names are in lower case.
[[nodiscard]] XmlNode html(const QString &text);

}
