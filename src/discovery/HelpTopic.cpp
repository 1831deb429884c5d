/*
 * Describes the help topics in one constant table and answers each question about them from it. A
 * topic leads to its row, a slug leads back to a topic, and a page is read from the bundle under
 * its slug.
 */
#include "discovery/HelpTopic.h"

#include "core/Bundle.h"

namespace {

struct Description
{
    HelpTopic topic;
    const char *slug;
    const char *title;
    const char *icon;
};

// The order of the rows is the order that `all` returns, and so that of the list in the help
// window.
constexpr Description descriptions[] = {
    {HelpTopic::Start, "demarrer", "Bien démarrer", "home"},
    {HelpTopic::Board, "plateau", "Le plateau", "board"},
    {HelpTopic::Formatting, "mise-en-forme", "Mise en forme et formules", "math"},
    {HelpTopic::Interchange, "import-export", "Importer et exporter", "export"},
    {HelpTopic::Assistant, "assistant", "L’assistant IA", "wand"},
    {HelpTopic::Account, "compte", "Compte et partage", "account"},
    {HelpTopic::Shortcuts, "raccourcis", "Raccourcis clavier", "keyboard"},
};

// Each enumerator must have its row here: the result of the search is dereferenced without a test
// for the end.
const Description &describe(HelpTopic topic)
{
    return *std::ranges::find(descriptions, topic, &Description::topic);
}

}

const QList<HelpTopic> &HelpTopics::all()
{
    static const QList<HelpTopic> topics = [] {
        QList<HelpTopic> list;
        for (const Description &description : descriptions)
            list.append(description.topic);
        return list;
    }();
    return topics;
}

QString HelpTopics::slug(HelpTopic topic)
{
    return describe(topic).slug;
}

QString HelpTopics::title(HelpTopic topic)
{
    return describe(topic).title;
}

QString HelpTopics::icon(HelpTopic topic)
{
    return describe(topic).icon;
}

std::optional<HelpTopic> HelpTopics::withSlug(const QString &slug)
{
    // Whole texts are compared, case included: "plateau" gives `Board`, "Plateau" gives nothing.
    const auto *found = std::ranges::find(descriptions, slug, [](const Description &d) { return QString(d.slug); });
    if (found == std::end(descriptions))
        return std::nullopt;
    return found->topic;
}

QString HelpTopics::page(HelpTopic topic)
{
    const QByteArray html = Bundle::module().contents("Help/" + slug(topic) + ".html");
    // An empty file counts as missing. The notice keeps the slug as the id of its heading, so the
    // default anchor exists there too.
    if (html.isEmpty())
        return QString(
                   "<h1 id=\"%1\">%2</h1><p>Cette page d’aide est introuvable\u00A0: l’installation de Trevalune est "
                   "incomplète.</p>")
            .arg(slug(topic), title(topic));
    return QString::fromUtf8(html);
}
