#pragma once

#include "platform/HTTP.h"
#include "site/search/SiteSearchResult.h"

#include <QCoroTask>

#include <chrono>
#include <stop_token>

/// Searches the account site through its public search endpoint (docs/site-api.md): a plain question and a JSON
/// answer, with no token, so that a search tells the site nothing of the account. Nothing that the site sends is
/// ever run. Its failures are `UserError`s whose text the status of a search shows as it stands.
class SiteSearchEngine
{
public:
    /// How many results one request asks for.
    static constexpr int pageSize = 20;

    /// The one engine of the application, over the site that this build names (none by default).
    [[nodiscard]] static SiteSearchEngine &shared();

    /// The site's issuer, "https://" and a host; empty when there is no site.
    explicit SiteSearchEngine(QUrl issuer, SessionConfiguration session = {});

    [[nodiscard]] bool hasSite() const { return !m_issuer.isEmpty(); }

    /// The results of a search from `offset`. The query is sent as typed, but for its surrounding spaces.
    [[nodiscard]] QCoro::Task<SiteSearchPage> search(QString query, SiteSearchCategory category, qint64 offset,
                                                     std::stop_token stop = {}) const;

private:
    QUrl m_issuer;
    SessionConfiguration m_session;
};
