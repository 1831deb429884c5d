#pragma once

#include "platform/Browser.h"
#include "platform/Clock.h"
#include "platform/HTTP.h"
#include "platform/SecretStore.h"

class Preferences;

/// What the AI accounts need of the world outside. The preferences and the secrets must outlive them.
struct AIEnvironment
{
    Preferences &preferences;
    SecretStore &secrets;
    SessionConfiguration session = {};
    Browser::Opener openBrowser = Browser::open;
    Clock clock = QDateTime::currentDateTimeUtc;
};
