#pragma once

#include "interchange/export/ExportContent.h"
#include "interchange/export/WordProse.h"

namespace ExportWord {

/// The title, the facts, the timeline and the overview of the moments.
[[nodiscard]] QString cover(const ExportContent &content);

/// Appends all the pages, in UTF-8: the cover, the introduction, a chapter for each moment and the date.
void build(QByteArray &xml, const ExportContent &content, const QDateTime &date, Prose &prose);

}
