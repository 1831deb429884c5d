#pragma once

#include "core/JSONValue.h"

#include <QHash>

/// Everything that decides what a typeset text looks like.
struct TypesettingJob
{
    QString text; ///< Markdown.
    int width = 0;
    int fontSize = 0;
    JSONObject theme; ///< See `RichPageTemplate::theme`.
    double pixelRatio = 1;

    bool operator==(const TypesettingJob &) const = default;
};

inline size_t qHash(const TypesettingJob &job, size_t seed = 0)
{
    return qHashMulti(seed, job.text, job.width, job.fontSize);
}
