#pragma once

#include "core/Binding.h"
#include "site/search/SiteSearchEngine.h"

#include <QCoroTask>

#include <stop_token>

/// Where a search of the account site stands.
struct SiteSearchStatus
{
    enum class Kind {
        /// Nothing is searched: the query is empty.
        Invitation,
        Searching,
        /// `count` results in all; `partial` when some could not be had, and `problem` says why.
        Done,
    };

    Kind kind = Kind::Invitation;
    qint64 count = 0;
    bool partial = false;
    QString problem;

    bool operator==(const SiteSearchStatus &) const = default;
};

/// The search of the account site in one editor window: what is typed, the category it looks in, and what the
/// site has answered so far, page after page. A search starts a short pause after the last keystroke; a newer
/// query or category cancels the older search, and an answer to it that still arrives is dropped.
class SiteSearchModel : public ChangeNotifier
{
    Q_OBJECT

public:
    /// The pause after typing, before the site is asked.
    static constexpr std::chrono::milliseconds typingPause{180};

    /// Waits for `typingPause`, or throws a `CancellationError` once told to stop.
    using Pause = std::function<QCoro::Task<>(std::stop_token)>;

    explicit SiteSearchModel(const SiteSearchEngine &engine, Pause pause = {});
    ~SiteSearchModel() override;

    [[nodiscard]] const SiteSearchEngine &engine() const { return m_engine; }

    /// The text of the search field, as typed.
    [[nodiscard]] const Binding<QString> &query() const { return m_queryBinding; }
    [[nodiscard]] const Binding<SiteSearchCategory> &category() const { return m_categoryBinding; }

    [[nodiscard]] const SiteSearchStatus &status() const { return m_status; }
    /// The status in the teacher's words.
    [[nodiscard]] QString statusText() const;

    /// Those of every page received, in order, each address once.
    [[nodiscard]] const QList<SiteSearchResult> &results() const { return m_results; }

    /// Among the results, those of shared scenarios.
    [[nodiscard]] qsizetype scenarioCount() const { return m_scenarioCount; }

    [[nodiscard]] const QList<SiteSearchPage> &pages() const { return m_pages; }
    /// Where the last page received began.
    [[nodiscard]] qint64 pageOffset() const { return m_pages.isEmpty() ? 0 : m_pages.constLast().offset; }
    [[nodiscard]] bool hasMorePages() const { return !m_pages.isEmpty() && m_pages.constLast().hasMore(); }
    /// Where the next page begins.
    [[nodiscard]] qint64 nextOffset() const;

    /// Whether a search, or the pause before it, is under way.
    [[nodiscard]] bool isRunning() const { return m_isRunning; }

    [[nodiscard]] bool canLoadMore() const;
    [[nodiscard]] bool loadingMore() const { return m_loadingMore; }

    /// Asks for the next page, when there is one and none is on its way.
    void loadMore();

private:
    void setQuery(const QString &query);
    void setCategory(SiteSearchCategory category);
    void restart(bool afterPause);
    void stopSearching();
    void receive(const SiteSearchPage &page);
    QCoro::Task<> search(QString query, SiteSearchCategory category, bool afterPause, std::stop_token stop);
    QCoro::Task<> fetchMore(std::stop_token stop);

    const SiteSearchEngine &m_engine;
    Pause m_pause;
    QString m_query;
    SiteSearchCategory m_category = SiteSearchCategory::All;
    const Binding<QString> m_queryBinding;
    const Binding<SiteSearchCategory> m_categoryBinding;

    /// The search that the status and the results belong to.
    QString m_searchedQuery;
    SiteSearchCategory m_searchedCategory = SiteSearchCategory::All;

    SiteSearchStatus m_status;
    QList<SiteSearchResult> m_results;
    QList<SiteSearchPage> m_pages;
    qsizetype m_scenarioCount = 0;
    bool m_isRunning = false;
    bool m_loadingMore = false;
    std::stop_source m_running;
};
