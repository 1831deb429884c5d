#pragma once

#include "interchange/export/ExportContent.h"
#include "interchange/export/WordProse.h"

namespace ExportWord {

/// The title, the facts, the timeline and the overview of the moments.
void cover(Xml::Writer &xml, const ExportContent &content);

/// All the pages: the cover, the introduction, a chapter for each moment and the date. `prose` writes to `xml`.
void build(Xml::Writer &xml, const ExportContent &content, const QDateTime &date, Prose &prose);

}
