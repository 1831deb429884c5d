#pragma once

#include "ai/clients/AIConfiguration.h"
#include "model/ScenarioError.h"
#include "platform/HTTP.h"
#include "platform/TransportError.h"

/// What the teacher is told when an exchange with a chat server fails.
namespace ChatFailures {

/// Throws a `ScenarioError` unless the status is a success.
void check(const HTTPResponse &response);

/// The advice differs between a server on this computer and a remote service.
[[nodiscard]] ScenarioError transportError(const TransportError &error, const AIConfiguration &configuration);

}
