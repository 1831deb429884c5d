/*
 * Turns typed text and a chosen category into searches of the site and keeps the pages that come
 * back. Both setters lead to restart(), which cancels the running request, clears the results and
 * starts search() for the first page; loadMore() starts fetchMore() for the next one. The two
 * coroutines hand their page to receive() and take their tokens from one stop source, m_running,
 * so stopping it cuts off both. After an await they look at the token before touching a member,
 * since the model may be gone by then.
 */
#include "site/search/SiteSearchModel.h"

#include "core/FrenchNumber.h"
#include "core/UserError.h"
#include "platform/Wakeup.h"

namespace {

QString counted(qint64 count, const QString &one, const QString &many)
{
    // Zero and one take the singular, as French has it: "0 résultat", "1 résultat", "2 résultats".
    return FrenchNumber::format(double(count)) + ' ' + (count > 1 ? many : one);
}

QString quoted(const QString &text)
{
    return QString("«\u00A0") + text + "\u00A0»";
}

}

SiteSearchModel::SiteSearchModel(const SiteSearchEngine &engine, Pause pause)
    : m_engine(engine)
    , m_pause(pause ? std::move(pause) : [](std::stop_token stop) { return sleepFor(typingPause, stop); })
    , m_queryBinding([this] { return m_query; }, std::bind_front(&SiteSearchModel::setQuery, this), this)
    , m_categoryBinding([this] { return m_category; }, std::bind_front(&SiteSearchModel::setCategory, this), this)
{
}

SiteSearchModel::~SiteSearchModel()
{
    // A coroutine still waiting then finds its token stopped and returns without using the
    // destroyed model.
    m_running.request_stop();
}

QString SiteSearchModel::statusText() const
{
    using enum SiteSearchStatus::Kind;
    const QString place = m_searchedCategory == SiteSearchCategory::All
                              ? QString()
                              : " dans " + SiteSearchCategories::label(m_searchedCategory);
    switch (m_status.kind) {
    case Invitation:
        return "Tapez quelques mots pour chercher dans l’aide, les modèles et les scénarios partagés du site.";
    case Searching:
        return "Recherche sur le site…";
    case Done:
        break;
    }
    // With no results to show, the failure's message is the whole status; with some, it is
    // appended at the end instead.
    if (m_status.partial && m_results.isEmpty())
        return m_status.problem;
    if (m_status.count == 0)
        return "Aucun résultat pour " + quoted(m_searchedQuery) + place + '.';
    QString text = counted(m_status.count, "résultat", "résultats") + place;
    if (m_scenarioCount > 0 && m_searchedCategory == SiteSearchCategory::All)
        text += ", dont " + counted(m_scenarioCount, "scénario partagé", "scénarios partagés");
    text += '.';
    if (m_status.partial)
        text += " Les suivants n’ont pas pu être chargés : " + m_status.problem;
    return text;
}

qint64 SiteSearchModel::nextOffset() const
{
    // Counts the items the page held, not those kept: a page at 20 with 10 items leads to 30 even
    // if receive() dropped two as duplicates.
    return m_pages.isEmpty() ? 0 : m_pages.constLast().offset + m_pages.constLast().items.size();
}

bool SiteSearchModel::canLoadMore() const
{
    return m_status.kind == SiteSearchStatus::Kind::Done && hasMorePages() && !m_loadingMore;
}

void SiteSearchModel::loadMore()
{
    if (!canLoadMore())
        return;
    m_loadingMore = true;
    m_status.partial = false;
    m_status.problem.clear();
    emit changed();
    fetchMore(m_running.get_token());
}

void SiteSearchModel::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    restart(true);
}

void SiteSearchModel::setCategory(SiteSearchCategory category)
{
    if (category == m_category)
        return;
    m_category = category;
    restart(false);
}

void SiteSearchModel::restart(bool afterPause)
{
    const QString searched = m_query.trimmed();
    // Spaces around the words change nothing of what is asked.
    if (searched == m_searchedQuery && m_category == m_searchedCategory) {
        // The typed text may still have changed, as when "abc" becomes "abc ", so listeners are
        // told although the results stay.
        emit changed();
        return;
    }
    stopSearching();
    m_searchedQuery = searched;
    m_searchedCategory = m_category;
    m_results.clear();
    m_pages.clear();
    m_scenarioCount = 0;
    if (searched.isEmpty()) {
        m_status = {};
    } else {
        m_status = {SiteSearchStatus::Kind::Searching};
        // Set before the call because a QCoro task runs at once up to its first suspension, and
        // may have cleared the flag again by the time the call returns.
        m_isRunning = true;
        search(searched, m_category, afterPause, m_running.get_token());
    }
    emit changed();
}

void SiteSearchModel::stopSearching()
{
    // A stop request can't be taken back, so the next search needs a fresh source; the older
    // coroutines keep tokens of the stopped one.
    std::exchange(m_running, {}).request_stop();
    m_isRunning = false;
    m_loadingMore = false;
}

void SiteSearchModel::receive(const SiteSearchPage &page)
{
    m_pages.append(page);
    for (const SiteSearchResult &result : page.items) {
        const bool known = !result.url.isEmpty() && std::ranges::any_of(m_results, [&](const SiteSearchResult &kept) {
            return kept.url == result.url;
        });
        if (known)
            continue;
        m_results.append(result);
        if (result.category == SiteSearchCategory::Scenarios)
            ++m_scenarioCount;
    }
    // The count never falls below what is listed: a page that claims 3 when 5 results are kept
    // gives 5.
    m_status.count = std::max<qint64>(page.total, m_results.size());
}

QCoro::Task<> SiteSearchModel::search(QString query, SiteSearchCategory category, bool afterPause, std::stop_token stop)
{
    std::optional<SiteSearchPage> page;
    QString problem;
    try {
        if (afterPause)
            co_await m_pause(stop);
        checkCancellation(stop);
        page = co_await m_engine.search(query, category, 0, stop);
    } catch (const UserError &error) {
        problem = error.message();
    } catch (const CancellationError &) {
    }
    // A newer search has begun, or the model is gone: this answer is of no use.
    if (stop.stop_requested())
        co_return;
    m_isRunning = false;
    m_status = {SiteSearchStatus::Kind::Done, 0, !page, problem};
    if (page)
        receive(*page);
    emit changed();
}

QCoro::Task<> SiteSearchModel::fetchMore(std::stop_token stop)
{
    std::optional<SiteSearchPage> page;
    QString problem;
    try {
        page = co_await m_engine.search(m_searchedQuery, m_searchedCategory, nextOffset(), stop);
    } catch (const UserError &error) {
        problem = error.message();
    } catch (const CancellationError &) {
    }
    if (stop.stop_requested())
        co_return;
    m_loadingMore = false;
    if (page) {
        receive(*page);
    } else {
        // The pages already received stay, so canLoadMore() holds again and loadMore() can retry
        // from the same offset.
        m_status.partial = true;
        m_status.problem = problem;
    }
    emit changed();
}
