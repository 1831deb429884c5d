/*
 * Builds a search result from JSON, keeping only links that may be opened.
 */
#include "site/search/SiteSearchResult.h"

bool SiteSearchResult::isOpenable(const QUrl &url)
{
    // An address with a user name or password before the host is refused too.
    return url.isValid() && url.scheme() == "https" && !url.host().isEmpty() && url.userInfo().isEmpty();
}

std::optional<SiteSearchResult> SiteSearchResult::fromJSON(const JSONValue &value)
{
    const std::optional<QString> title = value["title"].asString();
    const std::optional<QString> address = value["url"].asString();
    if (!title || title->trimmed().isEmpty() || !address)
        return std::nullopt;
    const QUrl url(*address, QUrl::StrictMode);
    // A refused address leaves an empty url, but the result is still listed.
    return SiteSearchResult{title->trimmed(), isOpenable(url) ? url : QUrl(),
                            SiteSearchCategories::fromRawValue(value["category"].toString()),
                            value["excerpt"].toString().trimmed()};
}
