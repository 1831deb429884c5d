#pragma once

#include "model/Scenario.h"

#include <QHash>
#include <QSet>

/// The same thing as each of the three versions of a merge has it.
template <typename T>
struct Versions
{
    T base;
    T local;
    T remote;

    template <typename Convert>
    [[nodiscard]] auto map(Convert convert) const -> Versions<std::invoke_result_t<Convert, const T &>>
    {
        return {std::invoke(convert, base), std::invoke(convert, local), std::invoke(convert, remote)};
    }
};

/// The rules of `ScenarioMerge::merge`, from the whole document down to single values.
class Merger
{
public:
    explicit Merger(bool keepsLocalViewState);

    [[nodiscard]] Scenario scenario(const Versions<Scenario> &scenarios) const;

private:
    /// A member that a version lacks is absent, which equals only another absence.
    using Member = std::optional<JSONValue>;

    /// What an object stands for, which tells its view-state keys and its identifier keys.
    enum class Level { Document, Meta, Outcome, Moment, Activity, Other };

    /// The items of one version: their ids in order, and the first item with each id.
    struct Items
    {
        QStringList ids;
        QHash<QString, JSONValue> byId;

        void reserve(qsizetype count);
        /// Returns the item's id.
        QString add(const JSONValue &item);
        [[nodiscard]] Member find(const QString &id) const;
    };

    struct Outline;
    struct Placement;

    [[nodiscard]] JSONObject object(const Versions<JSONObject> &objects, Level level) const;
    [[nodiscard]] Member value(const Versions<Member> &members, Level level) const;
    [[nodiscard]] JSONValue changedByBoth(const Versions<JSONValue> &values, Level level) const;
    [[nodiscard]] JSONArray identifiedArray(const Versions<JSONArray> &arrays, Level level) const;
    [[nodiscard]] QHash<QString, JSONValue> survivors(const Versions<Items> &items, Level level) const;
    [[nodiscard]] Member item(const Versions<Member> &items, Level level) const;

    [[nodiscard]] JSONArray sessions(const Versions<Scenario> &scenarios) const;
    [[nodiscard]] std::optional<Placement> placement(const Versions<std::optional<Placement>> &placements) const;

    [[nodiscard]] static QSet<QString> allIds(const Versions<Items> &items);
    [[nodiscard]] static QStringList orderOf(const Versions<Items> &items, const QHash<QString, JSONValue> &kept);
    [[nodiscard]] static QStringList viewStateKeys(Level level);
    [[nodiscard]] static bool holdsIdentifier(Level level, const QString &key);
    [[nodiscard]] static Level levelOfMember(Level level, const QString &key);

    bool m_keepsLocalViewState;
};
