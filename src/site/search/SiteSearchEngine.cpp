/*
 * Turns a search into one HTTPS GET to the site and its JSON answer into a page of results.
 * search() checks the issuer, has requestFor() build the address, awaits the bounded download,
 * then lets pageIn() accept or refuse the answer as a whole. Transport and answer failures are
 * mostly turned into the few French messages below.
 */
#include "site/search/SiteSearchEngine.h"

#include "core/JSON.h"
#include "platform/BoundedResponse.h"
#include "platform/TransportError.h"
#include "site/sync/SiteBuildSettings.h"
#include "site/sync/SiteSyncAPI.h"

using namespace std::chrono_literals;

namespace {

/// Twenty results with their excerpts take a few kilobytes.
constexpr qint64 answerLimit = 1'000'000;

const QString noSite = "Cette version de Trevalune n’est reliée à aucun site : la recherche sur le site n’est pas "
                       "disponible.";
const QString unreachable = "Le site est injoignable. Vérifiez votre connexion à Internet, puis modifiez la "
                            "recherche pour réessayer.";
const QString unavailable = "Le site est momentanément indisponible. Réessayez dans un instant.";
const QString unreadable = "La réponse du site est illisible. Réessayez plus tard.";

/// `QUrlQuery` would leave a "+" as it is, which the site reads as a space.
QString queryItem(const QString &name, const QString &value)
{
    return name + '=' + QString::fromLatin1(QUrl::toPercentEncoding(value));
}

HTTPRequest requestFor(const QUrl &issuer, const QString &query, SiteSearchCategory category, qint64 offset)
{
    QStringList items{queryItem("q", query), queryItem("offset", QString::number(offset)),
                      queryItem("limit", QString::number(SiteSearchEngine::pageSize))};
    // All is expressed by leaving the parameter out; any other category goes second, giving q,
    // category, offset, limit.
    if (category != SiteSearchCategory::All)
        items.insert(1, queryItem("category", SiteSearchCategories::rawValue(category)));
    // The items are percent-encoded already, so the address is parsed as encoded: a typed "+"
    // stays "%2B". They are plain ASCII by now, so toLatin1() loses nothing.
    HTTPRequest request(QUrl::fromEncoded(issuer.toString(QUrl::FullyEncoded).toUtf8() + "/api/v1/search.php?"
                                          + items.join('&').toLatin1()));
    request.headers["accept"] = "application/json";
    request.idleTimeout = 15s;
    request.totalTimeout = 30s;
    return request;
}

SiteSearchPage pageIn(const HTTPResponse &response, qint64 offset)
{
    // Tested before the body is looked at, so that a busy site's HTML error page is told as a
    // passing failure, not as an unreadable answer.
    if (response.status == 429 || response.status >= 500)
        throw UserError(unavailable);
    const JSONValue answer = response.mediaType() == "application/json" ? JSON::parseOrNull(response.body) : nullptr;
    const std::optional<qint64> total = answer["total"].asInteger();
    if (response.status != 200 || !answer["success"].isTrue() || !answer["items"].isArray() || !total || *total < 0)
        throw UserError(unreadable);
    // The offset is the one asked for, not one read from the answer; the total is the site's own
    // count and may exceed the items held here.
    SiteSearchPage page{{}, offset, *total};
    for (const JSONValue &entry : answer["items"].toArray()) {
        const std::optional<SiteSearchResult> result = SiteSearchResult::fromJSON(entry);
        // One bad entry refuses the whole page, so results are not dropped silently.
        if (!result)
            throw UserError(unreadable);
        page.items.append(*result);
    }
    return page;
}

}

SiteSearchEngine &SiteSearchEngine::shared()
{
    static SiteSearchEngine engine{QUrl(SiteBuildSettings::address), SiteSyncAPI::buildSession()};
    return engine;
}

SiteSearchEngine::SiteSearchEngine(QUrl issuer, SessionConfiguration session)
    : m_issuer(std::move(issuer))
    , m_session(std::move(session))
{
}

QCoro::Task<SiteSearchPage> SiteSearchEngine::search(QString query, SiteSearchCategory category, qint64 offset,
                                                     std::stop_token stop) const
{
    // Must come first: an empty issuer has no "https" scheme either and would be told as an
    // unreadable answer.
    if (!hasSite())
        throw UserError(noSite);
    if (m_issuer.scheme() != "https" || !isBareAddress(m_issuer))
        throw UserError(unreadable);
    const HTTPRequest request = requestFor(m_issuer, query.trimmed(), category, offset);
    HTTPResponse response;
    try {
        response = co_await BoundedResponse::data(request, m_session, answerLimit, stop);
    } catch (const TransportError &error) {
        using enum TransportError::Kind;
        if (error.kind() == Malformed)
            throw UserError(unreadable);
        // Rethrown as it is, so this one reaches the caller as a TransportError; the kinds left
        // over become the "unreachable" message.
        if (error.kind() == Insecure)
            throw;
        throw UserError(unreachable);
    }
    co_return pageIn(response, offset);
}
