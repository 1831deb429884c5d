/*
 * Shows the search model's results as a scrolling column of cards under a status line. A changed
 * signal leads to showModel, which reads the whole state afresh and hands the result keys to
 * m_rows, with makeRow to build a row from its key. A row's buttons call back into open or share,
 * and both report through tell, which keeps a message on one row at a time. Further pages are
 * asked of the model, not fetched here.
 */
#include "discovery/SiteSearchResults.h"

#include "site/search/SiteSearchModel.h"
#include "ui/IconButton.h"
#include "ui/Label.h"
#include "ui/Spinner.h"
#include "ui/StatusMessage.h"
#include "ui/StudioButton.h"
#include "ui/Surfaces.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace StudioStyle;

namespace {

constexpr int excerptLength = 140;
constexpr int rowPadding = 10;

QString iconOf(SiteSearchCategory category)
{
    static const QHash<SiteSearchCategory, QString> icons{
        {SiteSearchCategory::Help, "info"},       {SiteSearchCategory::Models, "layers"},
        {SiteSearchCategory::Scenarios, "board"}, {SiteSearchCategory::Competencies, "tools"},
        {SiteSearchCategory::Prompts, "wand"},    {SiteSearchCategory::References, "read"},
    };
    return icons.value(category, "doc");
}

/// The first words of a long excerpt.
QString shortened(const QString &text)
{
    if (text.size() <= excerptLength)
        return text;
    // Cuts at the last space at or before index 140, unless it lies in the first half, where too
    // much text would be lost. A last space at 133 leaves 133 characters and the ellipsis; with
    // one at 70 or less, or none at all (-1), the cut falls inside a word at 140.
    const qsizetype space = text.lastIndexOf(' ', excerptLength);
    return text.left(space > excerptLength / 2 ? space : excerptLength).trimmed() + "…";
}

// Identifies a result from one refresh to the next. Two results at one address with different
// titles get separate keys, while a change of excerpt or category alone leaves the key as it was.
QString keyOf(const SiteSearchResult &result)
{
    return result.url.toString() + '\n' + result.title;
}

/// One result on a card: its title, a few of its words, where it comes from, its two actions and what came of
/// the last one.
class ResultRow : public QWidget
{
public:
    using Action = std::function<void(ResultRow *)>;

    ResultRow(const SiteSearchResult &result, const Action &open, const Action &share)
        : m_notice(new StatusMessage)
    {
        setAccessibleName(result.title);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(rowPadding, rowPadding - 2, rowPadding - 4, rowPadding - 4);
        column->setSpacing(4);

        auto *title = new Label(result.title, StudioStyle::font(TextStyle::Body, QFont::DemiBold));
        title->setWordWrap(true);
        column->addWidget(title);
        if (!result.excerpt.isEmpty()) {
            auto *excerpt = new Label(shortened(result.excerpt), TextStyle::Subheadline, Ink::Secondary);
            excerpt->setWordWrap(true);
            column->addWidget(excerpt);
        }

        auto *footer = new QHBoxLayout;
        footer->setSpacing(2);
        auto *category = new Label(SiteSearchCategories::label(result.category), TextStyle::Caption, Ink::Secondary);
        category->setIcon(iconOf(result.category));
        footer->addWidget(category, 1);
        const bool openable = SiteSearchResult::isOpenable(result.url);
        for (const auto &[name, icon, action] : {std::tuple{"Ouvrir dans le navigateur", "external", open},
                                                 std::tuple{"Partager le lien", "link", share}}) {
            auto *button = new IconButton(name, icon, 12);
            button->setEnabled(openable);
            if (!openable)
                button->setToolTip("Ce lien n’est pas une adresse sécurisée (https) : il n’est pas proposé.");
            // The connection holds a copy of the action with this row bound as its argument, so
            // that the outcome can be told on the right card; std::bind drops whatever the signal
            // passes.
            QObject::connect(button, &IconButton::clicked, this, std::bind(action, this));
            footer->addWidget(button);
        }
        column->addLayout(footer);
        column->addWidget(m_notice);
    }

    void setNotice(const QString &text, StatusMessage::Tone tone) { m_notice->setMessage(text, tone); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        Surfaces::paintCard(painter, rect(), 10, palette());
    }

private:
    StatusMessage *m_notice;
};

}

// m_rows is constructed from m_rowLayout, and members are initialised in the order of their
// declaration, so the header must keep the layout above the rows.
SiteSearchResults::SiteSearchResults(SiteSearchModel &model, Browser::Opener browser, QWidget *parent)
    : QScrollArea(parent)
    , m_model(model)
    , m_browser(std::move(browser))
    , m_spinner(new Spinner(13))
    , m_status(new Label({}, TextStyle::Callout, Ink::Secondary))
    , m_problem(new StatusMessage)
    , m_rowLayout(new QVBoxLayout)
    , m_rows(m_rowLayout)
    , m_more(new StudioButton({"Afficher plus de résultats"}, StudioButton::Look::Bordered))
{
    setAccessibleName("Résultats de la recherche sur le site");
    auto *list = new QWidget;
    auto *column = new QVBoxLayout(list);
    // Room for the scroll bar, which would otherwise touch the cards.
    column->setContentsMargins(0, 12, 6, 12);
    column->setSpacing(8);

    auto *statusRow = new QHBoxLayout;
    statusRow->setSpacing(8);
    statusRow->addWidget(m_spinner, 0, Qt::AlignTop);
    statusRow->addWidget(m_status, 1);
    m_status->setWordWrap(true);
    column->addLayout(statusRow);
    column->addWidget(m_problem);

    m_rowLayout->setSpacing(8);
    column->addLayout(m_rowLayout);
    column->addWidget(m_more);
    column->addStretch();
    m_more->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_more, &StudioButton::clicked, this, [this] { m_model.loadMore(); });

    // setWidget turns on the list's background filling, so switching it off below has to come
    // after this call.
    setWidget(list);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    list->setAutoFillBackground(false);

    connect(&model, &SiteSearchModel::changed, this, &SiteSearchResults::showModel);
    // The signal tells only of later changes, so the present state is shown once by hand.
    showModel();
}

void SiteSearchResults::showModel()
{
    const SiteSearchStatus &status = m_model.status();
    // The status text goes to one of two places: to m_problem when the status is partial,
    // otherwise to the plain line beside the spinner.
    const bool failed = status.partial;
    m_spinner->setVisible(status.kind == SiteSearchStatus::Kind::Searching || m_model.loadingMore());
    m_status->setVisible(!failed);
    m_status->setText(failed ? QString() : m_model.statusText());
    // Without a site, nothing has gone wrong: the search is merely not there.
    m_problem->setMessage(failed ? m_model.statusText() : QString(),
                          m_model.engine().hasSite() ? StatusMessage::Tone::Failure : StatusMessage::Tone::Information);

    QList<QString> keys;
    for (const SiteSearchResult &result : m_model.results())
        keys.append(keyOf(result));
    m_rows.reconcile(keys, [this](const QString &key) { return makeRow(key); });
    m_more->setVisible(m_model.hasMorePages());
    // Visibility and enabling are asked separately, so the button can stay in view but greyed when
    // more pages exist and loading is not possible at the moment.
    m_more->setEnabled(m_model.canLoadMore());
}

QWidget *SiteSearchResults::makeRow(const QString &key)
{
    // The key must come from keyOf over the model's present results, as those built in showModel
    // do, because the iterator is dereferenced at once. When several results share a key, the
    // first one is taken.
    const auto found = std::ranges::find(m_model.results(), key, keyOf);
    const SiteSearchResult &result = *found; // The callbacks keep copies of their own.
    return new ResultRow(
        result, [this, result](ResultRow *row) { open(result, row); },
        [this, result](ResultRow *row) { share(result, row); });
}

// Success also goes through tell, with an empty text, so that an earlier message on this row or
// another is wiped.
void SiteSearchResults::open(const SiteSearchResult &result, QWidget *row)
{
    using enum StatusMessage::Tone;
    if (!SiteSearchResult::isOpenable(result.url))
        tell(row, "Ce lien n’est pas une adresse sécurisée (https) : il n’est pas ouvert.", Failure);
    else if (!m_browser(result.url))
        tell(row, "Le navigateur n’a pas pu être ouvert.", Failure);
    else
        tell(row, {}, Information);
}

void SiteSearchResults::share(const SiteSearchResult &result, QWidget *row)
{
    if (!SiteSearchResult::isOpenable(result.url))
        return;
    // The fully encoded form keeps the link in plain ASCII: an é in the path is copied as %C3%A9.
    QGuiApplication::clipboard()->setText(result.url.toString(QUrl::FullyEncoded));
    tell(row, "Lien copié : collez-le dans un message pour le partager.", StatusMessage::Tone::Information);
}

void SiteSearchResults::tell(QWidget *row, const QString &text, StatusMessage::Tone tone)
{
    // m_noticed is a QPointer, so it reads null once its row has been deleted, and there is then
    // nothing to clear. The casts hold because the rows that reach this method were made by
    // makeRow as ResultRow.
    if (m_noticed && m_noticed != row)
        static_cast<ResultRow *>(m_noticed.data())->setNotice({}, tone);
    m_noticed = row;
    static_cast<ResultRow *>(row)->setNotice(text, tone);
}
