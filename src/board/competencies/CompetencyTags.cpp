/*
 * Shows the ids stored under "tools" in the activity as a row of capsules. Tags are not edited in
 * place: a remove button writes the shorter array through the binding, and the observer then
 * discards the tags and builds them again. The catalogue only supplies the wording.
 */
#include "board/competencies/CompetencyTags.h"

#include "model/CompetencyCatalog.h"
#include "ui/FA.h"
#include "ui/FlowLayout.h"
#include "ui/IconButton.h"
#include "ui/Label.h"
#include "ui/Surfaces.h"

#include <QBoxLayout>
#include <QPainter>

namespace {

struct TagTexts
{
    QString label;
    QString name;
    QString toolTip;
};

// Falls back to the bare id for all three texts when the catalogue failed to load or does not know
// the id, so such a tag still shows and can be removed.
TagTexts textsOf(const QString &id)
{
    const Result<CompetencyCatalog> &catalog = CompetencyCatalog::bundled();
    const CompetencyCatalog::Competency *competency = catalog ? catalog->competency(id) : nullptr;
    if (!competency)
        return {id, id, id};
    return {catalog->shortLabel(*competency), competency->labelFr,
            catalog->context(*competency) + '\n' + competency->code + " · " + competency->labelFr};
}

class Capsule : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        Surfaces::fill(painter, rect(), Surfaces::capsule, StudioStyle::primary(palette(), 0.06));
    }
};

class RemoveButton : public IconButton
{
public:
    explicit RemoveButton(const QString &name)
        : IconButton("Retirer " + name, "close", 8)
    {
        setToolTip("Retirer cette compétence");
        // A click leaves the focus where it was, which matters because the button is about to
        // disappear.
        setFocusPolicy(Qt::TabFocus);
    }

    [[nodiscard]] QSize sizeHint() const override { return {18, 18}; }

protected:
    [[nodiscard]] double cornerRadius() const override { return Surfaces::capsule; }
};

}

CompetencyTags::CompetencyTags(const Binding<Activity> &activity, QWidget *parent)
    : QWidget(parent)
    , m_competencies(
          activity.part([](const Activity &whole) { return whole.fields[QStringLiteral("tools")].toArray(); },
                        [](Activity &whole, const JSONArray &tools) { whole.fields.set("tools", tools); }))
{
    // The layout has to exist before the observer is set up, as showTags() works through layout().
    new FlowLayout(6, this);
    m_competencies.observe(this, [this](const JSONArray &competencies) { showTags(competencies); });
}

void CompetencyTags::showTags(const JSONArray &competencies)
{
    // Runs until takeAt() returns null. The pointer frees the layout item but not its widget,
    // which is dealt with separately.
    while (const std::unique_ptr<QLayoutItem> item{layout()->takeAt(0)}) {
        item->widget()->hide();
        // Deletion waits for the event loop because the rebuild can start from a click on a button
        // inside this very tag. Hiding first keeps the old tag from showing beside the new ones
        // until then.
        item->widget()->deleteLater();
    }
    for (const JSONValue &competency : competencies)
        layout()->addWidget(makeTag(competency));
    setHidden(competencies.isEmpty());
}

QWidget *CompetencyTags::makeTag(const JSONValue &competency)
{
    const TagTexts texts = textsOf(competency.toString());
    auto *remove = new RemoveButton(texts.name);
    connect(remove, &QAbstractButton::clicked, this, [this, competency] {
        // Removes by value, so it does not depend on a position that may have changed. Duplicates
        // go together: removing "a" from a, b, a leaves b.
        m_competencies.update([&](JSONArray &competencies) { competencies.removeAll(competency); });
    });

    auto *tag = new Capsule;
    tag->setAccessibleName(texts.name);
    tag->setToolTip(texts.toolTip);
    auto *row = new QHBoxLayout(tag);
    row->setContentsMargins(9, 2, 2, 2);
    row->setSpacing(0);
    row->addWidget(new FA("tools", 9));
    row->addSpacing(5);
    row->addWidget(new Label(texts.label, StudioStyle::font(11, QFont::Medium)));
    row->addSpacing(2);
    row->addWidget(remove);
    return tag;
}
