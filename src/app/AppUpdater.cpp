/*
 * Fetches the update feed, compares its version with the one of this build and reports the outcome
 * in an alert. A check runs as a coroutine: `checkForUpdates` awaits `latestRelease`, which
 * validates the address and hands the answer to `releaseIn`. Errors the teacher should read travel
 * as UserError and become the text of the alert. Destroying the updater requests a stop, after
 * which a suspended check ends without touching its members.
 */
#include "app/AppUpdater.h"

#include "app/BuildSettings.h"
#include "core/JSON.h"
#include "core/Result.h"
#include "platform/BoundedResponse.h"
#include "platform/Cancellation.h"
#include "ui/Alert.h"

namespace {

constexpr qint64 largestFeed = 100'000;
constexpr auto failureTitle = "Impossible de rechercher les mises à jour";

struct Release
{
    QVersionNumber version;
    QUrl page;
};

bool isSecure(const QUrl &url)
{
    return url.scheme() == "https" && !url.host().isEmpty();
}

// A failed status or a body that does not parse is replaced by an empty value, so one check on
// version and page covers every unreadable answer. The page is held to HTTPS because it is later
// opened in the browser.
Release releaseIn(const HTTPResponse &answer)
{
    const auto feed = Result<JSONValue>::of([&] { return JSON::parse(answer.body); });
    const JSONValue entry = answer.isSuccess() && feed ? feed.value() : JSONValue();
    Release release{QVersionNumber::fromString(entry["version"].toString()), QUrl(entry["page"].toString())};
    if (release.version.isNull() || !isSecure(release.page))
        throw UserError("La réponse du serveur des mises à jour est illisible. Réessayez plus tard.");
    return release;
}

// Both parameters are taken by value: the coroutine frame keeps its own copies across the
// suspension.
QCoro::Task<Release> latestRelease(QUrl feed, std::stop_token stop)
{
    if (!isSecure(feed))
        throw UserError("L’adresse des mises à jour n’est pas une adresse HTTPS.");
    const HTTPRequest request(feed);
    const SessionConfiguration network;
    co_return releaseIn(co_await BoundedResponse::data(request, network, largestFeed, stop));
}

}

QUrl AppUpdater::builtInFeed()
{
    return QUrl(BuildSettings::updateFeed);
}

// `m_canCheck` reads `m_feed`, not the moved-from parameter, and so relies on `m_feed` being
// declared before it.
AppUpdater::AppUpdater(QUrl feed, Browser::Opener browser)
    : m_feed(std::move(feed))
    , m_browser(std::move(browser))
    , m_canCheck(Binding<bool>::holding(!m_feed.isEmpty()))
{
}

AppUpdater::~AppUpdater()
{
    m_lifetime.request_stop();
}

QCoro::Task<> AppUpdater::checkForUpdates(QPointer<QWidget> window)
{
    // The token lives in the coroutine frame and stays readable even when the updater is gone.
    const std::stop_token stop = m_lifetime.get_token();
    Release release;
    QString failure;
    // Set before the first suspension, so the menu items that follow this flag are disabled during
    // the wait.
    m_canCheck.set(false);
    try {
        release = co_await latestRelease(m_feed, stop);
    } catch (const UserError &error) {
        failure = error.message();
    } catch (const CancellationError &) {
    }
    // Must come before any use of a member, since a stop means the destructor has run or is
    // running.
    if (stop.stop_requested())
        co_return;
    // Precedes the window check: a window closed during the wait must not leave checking disabled
    // for the others.
    m_canCheck.set(true);
    if (!window)
        co_return;

    // Normalizing drops trailing zeros, so 1.2 and 1.2.0 compare as equal; unnormalized, 1.2.0
    // would rank as newer than 1.2.
    if (!failure.isEmpty())
        Alert::inform(window, failureTitle, failure);
    else if (release.version.normalized() > QVersionNumber::fromString(BuildSettings::version).normalized())
        offer(release.version, release.page, window);
    else
        Alert::inform(window, "Trevalune est à jour",
                      QString("La version %1 est la plus récente.").arg(BuildSettings::version));
}

void AppUpdater::offer(const QVersionNumber &version, const QUrl &page, QWidget *window) const
{
    Alert::confirm(window, "Une nouvelle version est disponible",
                   QString("Trevalune %1 est disponible. Vous utilisez la version %2.")
                       .arg(version.toString(), BuildSettings::version),
                   "Ouvrir la page de téléchargement", StudioButton::Look::Prominent,
                   [browser = m_browser, page, window] {
                       // The opener was copied into the handler, which therefore does not need the
                       // updater when the button is pressed.
                       if (!browser(page))
                           Alert::inform(window, "Impossible d’ouvrir le navigateur", page.toString());
                   });
}
