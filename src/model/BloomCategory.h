#pragma once

#include "core/Bundle.h"
#include "core/Result.h"

#include <QStringList>

/// A level of Bloom's taxonomy, with the verbs that a learning outcome of that level may start with.
struct BloomCategory
{
    QString id;
    QString label;
    QStringList verbs;

    /// The application's levels, lowest first, read once.
    [[nodiscard]] static const Result<QList<BloomCategory>> &bundled();
    [[nodiscard]] static Result<QList<BloomCategory>> load(const Bundle &bundle);
};
