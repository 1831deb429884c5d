#pragma once

/// Top-level keys that a document's file may hold, and that the scenario of an open document never does.
namespace HiddenKeys {

/// The encoded `SyncDocumentIdentity`.
constexpr auto identity = "_trevaluneMac";

/// `true` while the scenario is still to be uploaded to the account site.
constexpr auto upload = "_trevaluneUpload";

/// `assistantStart` when the editor is to open on the assistant.
constexpr auto start = "_trevaluneStart";
constexpr auto assistantStart = "assistant";

}
