#pragma once

#include "core/JSONValue.h"

#include <QHash>
#include <QRect>

#include <optional>

/// A text can ask for any height; memory cannot follow. Previews are cut there, typeset or not.
constexpr int tallestPreview = 12000;

/// Everything that decides what a typeset text looks like.
struct TypesettingJob
{
    QString text; ///< Markdown.
    int width = 0;
    int fontSize = 0;
    JSONObject theme; ///< See `RichPageTemplate::theme`.
    double pixelRatio = 1;
    /// When set, only these rows of the picture need to be right: the others are right too or left empty, never
    /// wrong. For a picture that is made again while most of it is out of sight. Its height is the whole text's all
    /// the same.
    std::optional<QRect> rows;

    bool operator==(const TypesettingJob &) const = default;
};

inline size_t qHash(const TypesettingJob &job, size_t seed = 0)
{
    return qHashMulti(seed, job.text, job.width, job.fontSize);
}
