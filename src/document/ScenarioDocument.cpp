/*
 * Moves the hidden keys between a file's bytes and a document's own fields. Reading takes them out
 * of the scenario, and writing sets those of the identity and the upload on a copy, so the
 * scenario in memory stays as it was.
 */
#include "document/ScenarioDocument.h"

#include "document/HiddenKeys.h"
#include "document/ScenarioFolder.h"
#include "interchange/ScenarioImporter.h"

ScenarioDocument ScenarioDocument::fromData(const QByteArray &data, const QString &filename)
{
    ScenarioDocument document{.scenario = ScenarioImporter::decode(data, filename), .enteredEditor = true};
    document.syncIdentity = extractIdentity(document.scenario);
    document.startWithAI = ScenarioFolder::extractAssistantStart(document.scenario);
    // The extraction stands before the `&&` so that the key is removed even when an identity is
    // present, in which case nothing is pending.
    document.pendingUpload = ScenarioFolder::extractPendingUpload(document.scenario) && !document.syncIdentity;
    return document;
}

QByteArray ScenarioDocument::data(const Scenario &scenario, const std::optional<SyncDocumentIdentity> &identity,
                                  bool pendingUpload)
{
    JSONObject fields = scenario.fields;
    if (pendingUpload)
        fields.set(HiddenKeys::upload, true);
    if (identity)
        fields.set(HiddenKeys::identity, identity->toJSON());
    return Scenario::encode(fields);
}

std::optional<SyncDocumentIdentity> ScenarioDocument::extractIdentity(Scenario &scenario)
{
    return SyncDocumentIdentity::fromJSON(scenario.fields.remove(HiddenKeys::identity).value_or(nullptr));
}

Scenario ScenarioDocument::withoutHiddenKeys(const Scenario &scenario)
{
    return {scenario.fields.without({HiddenKeys::identity, HiddenKeys::upload, HiddenKeys::start})};
}

QByteArray ScenarioDocument::data() const
{
    return data(scenario, syncIdentity, pendingUpload && !syncIdentity);
}

bool ScenarioDocument::savesAs(const ScenarioDocument &other) const
{
    // `enteredEditor` and `startWithAI` count in `==` but not here, since `data` writes neither.
    return scenario == other.scenario && syncIdentity == other.syncIdentity && pendingUpload == other.pendingUpload;
}
