#pragma once

#include "document/DocumentController.h"

/// What becomes of a scenario's local copies once it is gone from the account site.
namespace SiteDeletionCleanup {

/// Closes its documents without saving, then moves its files to the Trash: those of the scenarios folder and
/// those that were open. The working file, which may be empty, is left to the sync store. Nothing is reported.
void apply(const SyncDocumentIdentity &identity, const QString &workingFile, DocumentController &controller,
           const Preferences &preferences);

}
