/*
 * Checks the help pages twice: as HTML text, for their links and tables, and in a real window
 * driven by clicks. Loading and scrolling are asynchronous, so the window tests wait for a state
 * of the page before they act or compare. The window works on a HelpCenter that the test also
 * holds: selecting there changes the page, and following a link in the page changes the center,
 * while outside addresses end up in a list.
 */
#include "HelpPageRows.h"
#include "discovery/HelpCenter.h"
#include "discovery/HelpWindow.h"
#include "discovery/LicenseNotice.h"
#include "support/Drive.h"
#include "support/Testing.h"
#include "ui/markdown/MarkdownCommand.h"
#include "ui/markdown/PageScript.h"

#include <QRegularExpression>

namespace {

/// A help window of its own, with a browser that only takes note.
struct HelpWindowTest : testing::Test
{
    HelpWindowTest()
    {
        window.resize(1040, 720);
        Drive::activate(&window);
        // Each test thus begins with the first page loaded; a click sent earlier could find no
        // link.
        awaitPage(HelpTopic::Start);
    }

    [[nodiscard]] RichWebView &page() { return *window.findChild<RichWebView *>(); }

    /// Waits until the window shows the top of this page.
    void awaitPage(HelpTopic topic)
    {
        // Relies on each page starting with an element whose id is its slug, which tells the new
        // page from the one still shown before it.
        awaitTrue(page(), QString("content.firstElementChild.id == '%1'").arg(HelpTopics::slug(topic)));
    }

    /// Clicks the first link to this address, brought into view first, on its first line.
    void clickLink(const QString &href)
    {
        // A script expression used twice below. The address is pasted between quotes, so it must
        // not contain any.
        const QString link = QString("document.querySelector('a[href=\"%1\"]')").arg(href);
        evaluate(page(), link + ".scrollIntoView({block:'center'})");
        // Takes the first rectangle because a link broken over two lines has several, and the
        // middle of the box around them may lie outside the link. The coordinates are relative to
        // the visible area, hence the scrolling first.
        const QVariantList box =
            evaluate(page(), "(r => [r.x + r.width / 2, r.y + r.height / 2])(" + link + ".getClientRects()[0])")
                .toList();
        // Ends only this helper when the link is not found; the test that called it goes on.
        ASSERT_EQ(box.size(), 2) << href.toStdString();
        Drive::click(&page(), QPoint(box[0].toInt(), box[1].toInt()));
    }

    // `center` and `opened` stand before `window`, which is built with the one and whose handler
    // fills the other, so they are destroyed after it.
    HelpCenter center;
    QStringList opened;
    HelpWindow window{center, [this](const QUrl &url) {
                          opened.append(url.toString());
                          return true;
                      }};
};

}

TEST(HelpCenter, StartsOnItsFirstPageAndFallsBackOnTheTopOfAPage)
{
    HelpCenter center;
    EXPECT_EQ(center.topic(), HelpTopic::Start);
    EXPECT_EQ(center.anchor(), "demarrer");
    center.select(HelpTopic::Formatting);
    EXPECT_EQ(center.anchor(), "mise-en-forme");
    center.select(HelpTopic::Board, "dispositions");
    EXPECT_EQ(center.topic(), HelpTopic::Board);
    EXPECT_EQ(center.anchor(), "dispositions");
}

TEST(HelpTopics, EveryPageOpensOnItsSlugAndEveryLinkBetweenPagesLeadsSomewhere)
{
    // For "aide:mise-en-forme#editeur" the captures are "mise-en-forme" and "editeur"; without a #
    // the second is not captured, and only the page is checked.
    static const QRegularExpression link(R"re(href="aide:([^"#]*)(?:#([^"]*))?")re");
    for (HelpTopic topic : HelpTopics::all()) {
        const QString page = HelpTopics::page(topic);
        const QString slug = HelpTopics::slug(topic);
        EXPECT_TRUE(page.startsWith(QString("<h1 id=\"%1\">").arg(slug))) << slug.toStdString();
        EXPECT_EQ(HelpTopics::withSlug(slug), topic);
        for (const QRegularExpressionMatch &match : link.globalMatch(page)) {
            const auto target = HelpTopics::withSlug(match.captured(1));
            ASSERT_TRUE(target) << slug.toStdString() << " → " << match.captured(0).toStdString();
            if (match.hasCaptured(2)) {
                EXPECT_TRUE(HelpTopics::page(*target).contains(QString("id=\"%1\"").arg(match.captured(2))))
                    << slug.toStdString() << " → " << match.captured(0).toStdString();
            }
        }
    }
}

TEST(HelpTopics, TheFormattingPageGivesTheKeysOfEveryButtonOfTheTextEditor)
{
    const QMap<QString, QString> rows = helpPageRows(HelpTopic::Formatting);
    // A command without a row gives an empty string here, which differs from any label that is not
    // empty.
    for (const MarkdownCommand &command : MarkdownCommand::all())
        EXPECT_EQ(rows.value(command.title), command.shortcutLabel()) << command.title.toStdString();
}

TEST_F(HelpWindowTest, ALinkToAnotherPageStaysInTheWindow)
{
    clickLink("aide:import-export");
    awaitPage(HelpTopic::Interchange);
    EXPECT_EQ(center.topic(), HelpTopic::Interchange);

    center.select(HelpTopic::Shortcuts);
    awaitPage(HelpTopic::Shortcuts);
    clickLink("aide:mise-en-forme#editeur");
    Drive::await("the section", [&] { return center.anchor() == "editeur"; });
    // Browsers expose an element with an id as a global variable, here `editeur`. The first
    // condition shows that the page scrolled, the second that the section reached the upper half.
    awaitTrue(page(), "scrollY > 500 && editeur.getBoundingClientRect().top < innerHeight / 2");
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(HelpWindowTest, ItsListChoosesThePageAndAnOutsideLinkGoesToTheBrowser)
{
    Drive::click(Drive::find(&window, HelpTopics::title(HelpTopic::Formatting)));
    awaitPage(HelpTopic::Formatting);
    EXPECT_EQ(center.anchor(), "mise-en-forme");
    // The formulas are drawn after the page itself has loaded, so they are waited for.
    awaitTrue(page(), "document.querySelectorAll('.katex').length >= 4");

    clickLink("https://example.org");
    Drive::await("the browser", [&] { return !opened.isEmpty(); });
    // The web engine adds the slash when it normalises the address.
    EXPECT_EQ(opened, QStringList{"https://example.org/"});
    EXPECT_EQ(center.topic(), HelpTopic::Formatting);
}

TEST(LicenseNoticeTest, EveryComponentShipsItsOwnTermsAndTheLicencesTheyName)
{
    for (const LicenseNotice &notice : LicenseNotice::all()) {
        const QString text = notice.fullText();
        EXPECT_FALSE(text.contains("Ce texte manque")) << qPrintable(notice.name);
        // A minimum length catches a notice that holds little more than a name or a title.
        EXPECT_GT(text.size(), 200) << qPrintable(notice.name);
    }
}
