#pragma once

#include "app/AppTest.h"
#include "support/LoopbackServer.h"
#include "support/MemorySecretStore.h"
#include "support/StandInSite.h"

/// The application against the stand-in site, with a keyring in memory and a browser that the test steers.
struct SiteAppTest : AppTest
{
    SiteAppTest();

    /// Starts the application, or starts it afresh, on the stand-in site.
    void launchOnSite();

    /// Launches on the site, signs in as claire without a window, and returns her workspace.
    SiteSyncWorkspace &launchSignedIn();

    LoopbackServer server;
    StandInSite site{server};
    MemorySecretStore keyring;
    Browser::Opener browser = site.browser("claire");
    QList<QUrl> pages;
};
