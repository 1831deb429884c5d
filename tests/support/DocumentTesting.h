/*
 * Shorthand shared by document tests: one helper names a scenario, one encodes it to the bytes of
 * a file, and one decodes a file from disk.
 */
#pragma once

#include "core/Files.h"
#include "document/ScenarioDocument.h"
#include "support/SampleScenarios.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"

inline const SyncDocumentIdentity someIdentity{QUuid("3F2504E0-4F89-41D3-9A0C-0305E82C3301"), "compte-a"};

inline Scenario titled(const QString &title, Scenario scenario = SampleScenarios::generated(7))
{
    // The scenario was taken by value, so the caller's own keeps its name.
    scenario.setMetaValue("name", title);
    return scenario;
}

inline QByteArray fileOf(const Scenario &scenario, const std::optional<SyncDocumentIdentity> &identity = {})
{
    return ScenarioDocument::data(scenario, identity, false);
}

/// The file as it is on disk, hidden keys included.
inline Scenario savedAt(const QString &path)
{
    return Scenario::decode(Files::read(path), Validation::Lenient);
}
