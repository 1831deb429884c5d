/*
 * Puts the ids that a merge kept into one order. The local list gives the skeleton, unless the
 * remote side alone reordered the base. Ids missing from the skeleton are then slotted in behind
 * their predecessors, first from the other side's list and then from the base.
 */
#include "core/Unicode.h"
#include "model/ScenarioMerge.h"

#include <QHash>

#include <list>

namespace {

/// The ids of `list` that `other` holds too.
QStringList relative(QStringList list, const QStringList &other)
{
    const QSet<QString> held(other.begin(), other.end());
    list.removeIf([&](const QString &id) { return !held.contains(id); });
    return list;
}

bool keptOrder(const QStringList &side, const QStringList &base)
{
    // Ids that one list lacks are dropped first, so additions and deletions don't count as
    // reordering: [a, x, c] keeps the order of [a, b, c].
    return side == base || relative(side, base) == relative(base, side);
}

}

QStringList ScenarioMerge::order(const QStringList &base, const QStringList &local, const QStringList &remote,
                                 const QSet<QString> &keep)
{
    const bool followsRemote = keptOrder(local, base) && !keptOrder(remote, base);
    std::list<QString> ordered;
    QHash<QString, std::list<QString>::iterator> placed;

    for (const QString &id : followsRemote ? remote : local) {
        if (keep.contains(id) && !placed.contains(id))
            placed.insert(id, ordered.insert(ordered.end(), id));
    }
    for (const QStringList &list : {followsRemote ? local : remote, base}) {
        auto afterPredecessor = ordered.begin();
        for (const QString &id : list) {
            if (!keep.contains(id))
                continue;
            // With a and b placed, a list a, x, b puts x between them; an id without a kept
            // predecessor goes to the front.
            if (!placed.contains(id))
                placed.insert(id, ordered.insert(afterPredecessor, id));
            afterPredecessor = std::next(placed[id]);
        }
    }

    QStringList unlisted;
    std::ranges::copy_if(keep, std::back_inserter(unlisted), [&](const QString &id) { return !placed.contains(id); });
    // A set has no stable order, so sorting keeps the result repeatable.
    std::ranges::sort(unlisted, Unicode::precedes);
    return QStringList(ordered.begin(), ordered.end()) + unlisted;
}
