#pragma once

#include "app/LaunchOptions.h"
#include "document/DocumentController.h"
#include "platform/Browser.h"

class AppUpdater;
class SiteSearchEngine;
class SiteAccountModel;
class SiteDocumentOpener;
struct AIServices;

/// The windows that exist at most once.
enum class AppWindow { Welcome, Help, License, About, SiteAccount, Settings };

/// What the application lends to each of its windows, and outlives them all.
struct AppContext
{
    const LaunchOptions &options;
    Preferences &preferences;
    DocumentController &documents;
    AppUpdater &updater;
    const Browser::Opener &browser;
    const SiteSearchEngine &siteSearch;
    std::function<AIServices &()> ai; ///< Made on first use.

    std::function<void(AppWindow)> openWindow; ///< Or brings it to the front.
    std::function<void()> dismissWelcome;
    std::function<void(const QStringList &paths)> openFiles; ///< Reports its own failures.
    std::function<void()> quit;
    std::function<SiteAccountModel *()> account; ///< None until the application has started.
    const SiteDocumentOpener &siteDocuments;     ///< Opens the scenario of a synced record.
};
