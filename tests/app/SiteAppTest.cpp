#include "app/SiteAppTest.h"

#include "site/account/SiteAccountModel.h"
#include "support/Awaiting.h"

SiteAppTest::SiteAppTest()
{
    server.beTrusted();
    site.addUser("claire", "claire@college.example");
}

void SiteAppTest::launchOnSite()
{
    // Ends the old application before another uses the same keyring.
    app.reset();
    const SiteOAuthConfiguration configuration{site.issuer(), site.options().accessPrefix,
                                               site.options().refreshPrefix};
    app = std::make_unique<TrevaluneApp>(
        LaunchOptions::parse({}), preferences,
        [this](const QUrl &page) {
            pages.append(page);
            // Without a browser set, pages are noted and count as opened.
            return page.path() == "/profile.php" || !browser || browser(page);
        },
        SiteSearchEngine::shared(), AccountSite{configuration, &keyring});
    app->start();
}

SiteSyncWorkspace &SiteAppTest::launchSignedIn()
{
    launchOnSite();
    resultOf(app->account().load());
    // connect yields an optional, dereferenced here, so load has to finish first.
    resultOf(std::move(*app->account().connect()));
    if (!app->account().networkAvailable())
        throw std::runtime_error("The sign-in failed");
    return *app->account().workspace();
}
