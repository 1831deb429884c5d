#pragma once

#include "app/editor/EditorFlows.h"
#include "ui/EditorContext.h"

class AssistantModel;
class CollaborationSession;
class SiteSearchModel;

/// What an editor window shares with the widgets that it is made of. It outlives them all.
struct EditorParts
{
    const AppContext &app;
    EditorState &state;
    DocumentFlows &document;
    EditorFlows &flows;
    AssistantModel &assistant;
    SiteSearchModel &siteSearch;
    CollaborationSession &collaboration;
    Binding<bool> linkedToAccount; ///< The document is kept in step with the signed-in account's copy.
    EditorContext context;
};
