#pragma once

#include "model/Moment.h"

#include <QSet>

enum class Validation {
    Lenient, ///< For files and the account site: missing or repeated ids are replaced.
    Strict,  ///< For the assistant's proposals: ids, vocabularies, texts and title must all be right.
};

/// A whole lesson: one JSON object with its parameters under "meta" and its moments under "sessions".
/// Reading never fails, and writing touches only its own key, so keys that we do not know survive.
struct Scenario
{
    static constexpr qsizetype maximumBytes = 20'000'000;

    /// The title of a new scenario, and what stands for a missing one.
    static constexpr auto untitled = "Sans titre";

    JSONObject fields;

    [[nodiscard]] static Scenario blank();

    /// The one gate through which JSON becomes a scenario. Throws a `UserError` for the first fault.
    [[nodiscard]] static Scenario decode(QByteArrayView bytes, Validation validation);

    /// The same gate, for a scenario that an importer built or that a larger JSON document holds.
    [[nodiscard]] static Scenario fromJSON(const JSONValue &value);

    /// The bytes of a file that should hold a scenario. One that is too large is refused unread.
    [[nodiscard]] static QByteArray readFile(const QString &path);

    /// Throws when a document of this many bytes is too large.
    static void checkSize(qsizetype bytes);

    /// The bytes of a scenario file: indented, or compact where indenting would make it too large to open again.
    /// Throws when even that is too large.
    [[nodiscard]] static QByteArray encode(const JSONObject &fields);

    [[nodiscard]] JSONObject meta() const;
    void setMeta(const JSONObject &meta);
    void setMetaValue(const QString &key, const JSONValue &value);

    [[nodiscard]] QString name() const;

    [[nodiscard]] QList<Moment> moments() const;
    void setMoments(const QList<Moment> &moments);
    [[nodiscard]] QSet<QString> momentIDs() const;

    /// Every activity, moment after moment.
    [[nodiscard]] QList<Activity> activities() const;
    [[nodiscard]] qsizetype activityCount() const;

    /// In minutes.
    [[nodiscard]] double duration() const;

    bool operator==(const Scenario &) const = default;
};
