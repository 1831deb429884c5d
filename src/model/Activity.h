#pragma once

#include "model/JSONRecord.h"

/// One thing that the students do, with its type of learning, its duration and its texts.
struct Activity : JSONRecord
{
    static constexpr double defaultDuration = 10;
    static constexpr double maximumDuration = 100'000;

    /// A new activity with a fresh id and every default.
    [[nodiscard]] static Activity blank();

    /// In minutes: the default when the key is absent, 0 when it holds no number.
    [[nodiscard]] double duration() const;
    void setDuration(double minutes);

    /// The use of generative AI on the AI Assessment Scale: "1" to "5", "not_applicable" or "undecided".
    [[nodiscard]] QString aiasSelection() const;
    void setAiasSelection(const QString &selection);
};
