/*
 * Settles the easy cases of a three-way merge by comparison, leaves the others to `Merger`, and
 * strips the view keys from a copy of a scenario.
 */
#include "model/ScenarioMerge.h"

#include "model/Merger.h"

Scenario ScenarioMerge::merge(const Scenario &base, const Scenario &local, const Scenario &remote, ViewState viewState)
{
    if (local == remote || remote == base)
        return local;
    // Under `KeptLocal` the remote cannot be returned whole, since its view state would come with
    // it.
    if (local == base && viewState == ViewState::Merged)
        return remote;
    return Merger(viewState == ViewState::KeptLocal).scenario({base, local, remote});
}

Scenario ScenarioMerge::withoutViewState(const Scenario &scenario)
{
    Scenario bare{scenario.fields.without(viewStateKeys)};
    if (bare.fields["meta"].isObject())
        bare.setMeta(bare.meta().without(viewStateMetaKeys));
    // A value that is no list stays as it is, rather than becoming an empty one.
    if (bare.fields["sessions"].isArray()) {
        JSONArray moments = bare.fields["sessions"].toArray();
        for (JSONValue &moment : moments) {
            if (moment.isObject())
                moment = moment.toObject().without(viewStateMomentKeys);
        }
        bare.fields.set("sessions", moments);
    }
    return bare;
}
