#pragma once

#include "core/JSONValue.h"
#include "site/search/SiteSearchCategory.h"

#include <QUrl>

#include <optional>

/// One page of the account site that a search found.
struct SiteSearchResult
{
    QString title;
    /// Empty when the site gave an address that is not "https": such a link is neither opened nor shared.
    QUrl url;
    SiteSearchCategory category = SiteSearchCategory::Other;
    /// A few words of the page, as plain text; may be empty.
    QString excerpt;

    /// Whether the address is one that may be handed to the browser: "https" and a host.
    [[nodiscard]] static bool isOpenable(const QUrl &url);

    /// Needs a title and an address, both texts; nothing without a title.
    [[nodiscard]] static std::optional<SiteSearchResult> fromJSON(const JSONValue &value);

    bool operator==(const SiteSearchResult &) const = default;
};

/// What one request of a search gives: some of the results, from `offset`, and how many there are in all.
struct SiteSearchPage
{
    QList<SiteSearchResult> items;
    qint64 offset = 0;
    qint64 total = 0;

    [[nodiscard]] bool hasMore() const { return !items.isEmpty() && offset + items.size() < total; }
};
