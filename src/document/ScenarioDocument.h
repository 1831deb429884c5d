#pragma once

#include "model/Scenario.h"
#include "model/SyncDocumentIdentity.h"

/// The content of a document: a scenario, and what its file says about it under the hidden keys.
/// It is read from any format that can be imported, and written as JSON only.
struct ScenarioDocument
{
    Scenario scenario = Scenario::blank();
    bool enteredEditor = false; ///< False while a new document still shows the start screen.
    bool startWithAI = false;   ///< Never saved back.
    std::optional<SyncDocumentIdentity> syncIdentity;
    bool pendingUpload = false; ///< To be uploaded as a new design once an account can take it.

    /// The name's extension chooses the reader. Throws a `UserError`.
    [[nodiscard]] static ScenarioDocument fromData(const QByteArray &data, const QString &filename);

    /// The bytes of a file that holds these, indented unless that would make it too large to open again.
    /// Throws a `UserError` when it is too large either way.
    [[nodiscard]] static QByteArray data(const Scenario &scenario, const std::optional<SyncDocumentIdentity> &identity,
                                         bool pendingUpload);

    /// Takes the identity's key out of the scenario, whatever it holds.
    static std::optional<SyncDocumentIdentity> extractIdentity(Scenario &scenario);

    [[nodiscard]] static Scenario withoutHiddenKeys(const Scenario &scenario);

    /// The bytes of this document's file.
    [[nodiscard]] QByteArray data() const;

    /// True when both would be saved as the same file.
    [[nodiscard]] bool savesAs(const ScenarioDocument &other) const;

    bool operator==(const ScenarioDocument &) const = default;
};
