/*
 * Shows the help as a fixed list of topics beside a web view. Rows and links between pages don't
 * change the view themselves: they select a topic in the help centre, whose `changed` signal
 * brings `showSelection` to check the matching row and load the page. A selection made elsewhere
 * in the program therefore takes the same path. Other links go to the browser callback.
 */
#include "discovery/HelpWindow.h"

#include "discovery/HelpCenter.h"
#include "ui/HoverButton.h"
#include "ui/Icons.h"
#include "ui/Label.h"
#include "ui/Surfaces.h"
#include "ui/markdown/RichWebView.h"

using namespace StudioStyle;

namespace {

constexpr int listWidth = 236;
/// Enough for the list and for a page column of a few words.
constexpr QSize smallestSize(640, 420);

/// The look of the pages, beyond that of rich text.
constexpr auto pageStyle = R"css(
#content{max-width:720px;margin:0 auto}
[id]{scroll-margin-top:28px}h1[id]{scroll-margin-top:var(--pad)}
h1{font-size:1.75em;margin:0 0 .5em;letter-spacing:-.01em}
h2{margin-top:1.6em}
.lead{font-size:1.08em;color:rgba(var(--ink),.78)}
.example{display:grid;grid-template-columns:1fr 1fr;gap:0;margin:.5em 0 1.1em;border:1px solid rgba(var(--ink),.12);border-radius:10px;overflow:hidden}
.example>*{margin:0;padding:.6em .9em;min-width:0}
.example>.source{background:rgba(var(--ink),.045);font:.88em/1.6 "DejaVu Sans Mono",monospace;white-space:pre-wrap}
.note{padding:.6em .9em;border-radius:10px;background:rgba(var(--ink),.05);margin:.6em 0 1em}
td:first-child{white-space:nowrap}
)css";

/// A new page starts at its top, and not where the former one was left.
constexpr auto pageScript = "document.addEventListener('rich-content-updated', () => scrollTo(0, 0));";

/// One page of the list; the one shown is checked.
class TopicRow : public HoverButton
{
public:
    TopicRow(HelpTopic topic, HelpCenter &center)
        : m_icon(HelpTopics::icon(topic))
    {
        setTitle(HelpTopics::title(topic));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setCheckable(true);
        // Exclusion works among buttons with the same parent, here the list widget. A click on the
        // checked row leaves it checked.
        setAutoExclusive(true);
        connect(this, &TopicRow::clicked, &center, [&center, topic] { center.select(topic); });
    }

    // The list is 236 wide with margins of 12 on both sides, which leaves 212 for a row.
    [[nodiscard]] QSize sizeHint() const override { return {listWidth - 24, 34}; }

protected:
    void paintFace(QPainter &painter) override
    {
        const QColor accentInk = ink(palette(), Ink::Accent);
        Surfaces::fill(painter, rect(), cornerRadius(),
                       isChecked() ? faded(accentInk, 0.13) : primary(palette(), 0.05 * hover()));
        Icons::paint(painter, QRect(10, 0, 20, height()), m_icon, 13,
                     isChecked() ? accentInk : ink(palette(), Ink::Secondary));
        painter.setFont(StudioStyle::font(TextStyle::Body, isChecked() ? QFont::DemiBold : QFont::Normal));
        painter.setPen(isChecked() ? accentInk : primary(palette()));
        // The painter's font metrics follow the font set just above, so the wider demi-bold of a
        // checked row is measured as it is drawn. The text starts at 38, past the icon, and ends 8
        // before the edge: a row of 212 leaves it 212 − 46 = 166.
        painter.drawText(rect().adjusted(38, 0, -8, 0), Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(title(), Qt::ElideRight, width() - 46));
    }

    [[nodiscard]] double cornerRadius() const override { return 8; }

private:
    QString m_icon;
};

}

// The centre is kept by reference and must outlive the window. The page view is made without a
// parent, and the layout below gives it one.
HelpWindow::HelpWindow(HelpCenter &center, Browser::Opener browser, QWidget *parent)
    : QWidget(parent)
    , m_center(center)
    , m_browser(std::move(browser))
    , m_page(new RichWebView(RichWebView::Kind::Page,
                             {.fontSize = 15, .padding = 32, .extraStyle = pageStyle, .extraScript = pageScript}))
{
    setMinimumSize(smallestSize);
    m_page->setAccessibleName("Page d’aide");
    m_page->setOnNavigate(std::bind_front(&HelpWindow::follow, this));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->setSpacing(0);
    row->addWidget(makeTopicList());
    row->addWidget(m_page, 1);

    connect(&m_center, &HelpCenter::changed, this, &HelpWindow::showSelection);
    // The signal only tells of later changes, so the selection that the centre already holds is
    // shown here.
    showSelection();
}

void HelpWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect list(0, 0, listWidth, height());
    painter.fillRect(list, mixed(canvas(palette()), surface(palette()), 0.55));
    // `right()` is the last column inside the rectangle, 235 for a width of 236, so the separator
    // lies within the list's band.
    painter.fillRect(list.right(), 0, 1, height(), line(palette()));
}

QWidget *HelpWindow::makeTopicList()
{
    auto *list = new QWidget;
    list->setFixedWidth(listWidth);
    list->setAccessibleName("Pages de l’aide");
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(12, 20, 12, 16);
    column->setSpacing(2);

    auto *heading = new Label("Aide de Trevalune", StudioStyle::font(TextStyle::Headline, QFont::DemiBold));
    heading->markAsHeading();
    heading->setContentsMargins(10, 0, 0, 10);
    column->addWidget(heading);
    for (HelpTopic topic : HelpTopics::all()) {
        auto *row = new TopicRow(topic, m_center);
        // `showSelection` finds the row by this name.
        row->setObjectName(HelpTopics::slug(topic));
        column->addWidget(row);
    }
    column->addStretch();
    return list;
}

// Returns true for a link that was dealt with here, false for one left to the page.
bool HelpWindow::follow(const QUrl &link)
{
    if (link.scheme() == "about")
        return false; // an anchor of the same page
    if (link.scheme() == linkScheme) {
        // `aide:plateau#colonnes` has the path "plateau" and the fragment "colonnes", so it
        // selects `Board` at that anchor. Without a fragment, the centre falls back on the top of
        // the page. An unknown slug selects nothing, yet the link still counts as dealt with and
        // never reaches the browser.
        if (const auto topic = HelpTopics::withSlug(link.path()))
            m_center.select(*topic, link.hasFragment() ? std::optional(link.fragment()) : std::nullopt);
        return true;
    }
    m_browser(link);
    return true;
}

void HelpWindow::showSelection()
{
    const HelpTopic topic = m_center.topic();
    // Needed when the selection came from a link and not from a click on the row. `setChecked`
    // doesn't emit `clicked`, so this doesn't select the topic a second time.
    if (auto *row = findChild<TopicRow *>(HelpTopics::slug(topic)))
        row->setChecked(true);
    m_page->setBody(HelpTopics::page(topic));
    // Comes after the body, since the anchor names a place on the new page.
    m_page->setAnchor(m_center.anchor());
}
