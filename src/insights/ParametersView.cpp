/*
 * Builds the form page for a scenario's parameters: a header, then a main and a details column
 * that stand side by side when there is room and otherwise stack. Controls are built once, each on
 * a binding derived from the scenario, so an edit goes through its binding and there is no
 * separate save step here. The free functions arrange and label widgets, and the methods fill
 * them. Only resizeEvent() decides how the columns stand.
 */
#include "insights/ParametersView.h"

#include "insights/BloomOutcomes.h"
#include "insights/ScenarioParameters.h"
#include "model/FieldKey.h"
#include "model/SchoolCatalog.h"
#include "ui/ChoicePicker.h"
#include "ui/Divider.h"
#include "ui/Label.h"
#include "ui/NumberField.h"
#include "ui/StudioCard.h"
#include "ui/StudioField.h"
#include "ui/markdown/ExpandableText.h"

#include <QBoxLayout>

namespace {

constexpr int widestPage = 1240;
constexpr int narrowestForTwoColumns = 920;
constexpr int widestDetails = 360;
constexpr double detailsShare = 0.33;
constexpr int cardSpacing = 24;
constexpr QMargins cardPadding(20, 20, 20, 20);

/// Widgets from top to bottom, or from left to right, each no longer than it needs to be.
QBoxLayout *packed(QBoxLayout::Direction direction, int spacing, const QWidgetList &items)
{
    // Made without a parent: the caller must install it on a widget, which then owns the layout
    // and its items.
    auto *layout = new QBoxLayout(direction);
    layout->setContentsMargins({});
    layout->setSpacing(spacing);
    for (QWidget *item : items)
        layout->addWidget(item);
    // Takes the spare room, so the items stay together at the start.
    layout->addStretch(1);
    return layout;
}

QWidget *stack(QBoxLayout::Direction direction, int spacing, const QWidgetList &items)
{
    auto *holder = new QWidget;
    holder->setLayout(packed(direction, spacing, items));
    return holder;
}

QWidget *parameterCard(const QWidgetList &content)
{
    auto *card = new StudioCard(ScrollingPage::cardRadius);
    card->setLayout(packed(QBoxLayout::TopToBottom, 16, content));
    // Has to follow packed(), which sets the margins to zero.
    card->layout()->setContentsMargins(cardPadding);
    return card;
}

QWidget *cardTitle(const QString &title)
{
    auto *label = new Label(title, TextStyle::Headline);
    label->markAsHeading();
    return label;
}

/// A control under its own name.
QWidget *labelled(QWidget *control)
{
    // The visible label is read from the accessible name, so the two agree. A control must have
    // its name before it comes here.
    return stack(QBoxLayout::TopToBottom, 6, {new FieldLabel(control->accessibleName()), control});
}

QWidget *labelledRow(const QString &label, QWidget *value)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins({});
    // Keeps the row at least 28 high, so rows with plain text and rows with an input match.
    layout->addStrut(28);
    layout->addWidget(new Label(label), 1);
    layout->addWidget(value);
    return row;
}

/// Narrow as a rule, but 100000 must not show as 00000.
void fitToDigits(QLineEdit *field)
{
    constexpr int narrowest = 44;
    constexpr int widest = 66;
    constexpr int padding = 14;
    // Text 20 wide makes 34 and is raised to 44; 40 gives 54; 60 makes 74 and is cut to 66.
    field->setFixedWidth(
        std::clamp(field->fontMetrics().horizontalAdvance(field->text()) + padding, narrowest, widest));
}

QList<Choice> withUndecided(const QList<Choice> &choices)
{
    // The entry put first has an empty value, which stands for a field not yet decided. It also
    // lets the user undo a choice.
    return QList<Choice>{{{}, "À définir"}} + choices;
}

}

// detailsColumn() runs in the initializer list and reads the scenario and the context, so the
// class must declare both of those members before m_details.
ParametersView::ParametersView(const Binding<Scenario> &scenario, const EditorContext &context, QWidget *parent)
    : ScrollingPage(widestPage, 28, parent)
    , m_scenario(scenario)
    , m_context(context)
    , m_columns(new QBoxLayout(QBoxLayout::TopToBottom))
    , m_details(detailsColumn())
{
    // Set before header(), which shows it as the caption above the title.
    setAccessibleName("Paramètres du scénario");
    column()->addWidget(header());
    column()->addLayout(m_columns);
    m_columns->setSpacing(cardSpacing);
    m_columns->addWidget(mainColumn());
    m_columns->addWidget(m_details);
    // Disables the content rather than the page, so that a read-only scenario can still be
    // scrolled.
    context.readOnly.observe(this, [this](bool readOnly) { widget()->setDisabled(readOnly); });
}

void ParametersView::resizeEvent(QResizeEvent *event)
{
    const bool isWide = columnWidth() >= narrowestForTwoColumns;
    // A column 1000 wide gives the details 330; at 1240 the share would be 409, and the limit of
    // 360 applies.
    const int detailsWidth = std::min(int(detailsShare * columnWidth()), widestDetails);
    m_columns->setDirection(isWide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_details->setMinimumWidth(isWide ? detailsWidth : 0);
    // Stacked, the details must be free to fill the page, so the fixed width left from the wide
    // arrangement is lifted.
    m_details->setMaximumWidth(isWide ? detailsWidth : QWIDGETSIZE_MAX);
    ScrollingPage::resizeEvent(event);
}

Binding<QString> ParametersView::text(const QString &key) const
{
    return ScenarioParameters::text(m_scenario, key);
}

QWidget *ParametersView::header() const
{
    // The title is itself the input for the name: the plain look and the large font make it read
    // as a heading.
    auto *title =
        new StudioField("Titre du scénario", text("name"), StudioField::Lines::Wrapping, StudioField::Look::Plain);
    title->setFont(StudioStyle::font(TextStyle::LargeTitle, QFont::Bold));
    return stack(QBoxLayout::TopToBottom, 10,
                 {new Label(accessibleName(), TextStyle::Subheadline, Ink::Secondary), title});
}

QWidget *ParametersView::mainColumn() const
{
    return stack(QBoxLayout::TopToBottom, cardSpacing,
                 {longText("Description", "description"), longText("Commande institutionnelle", "command"),
                  longText("Objectifs de la formation", "personas", FieldAIPurpose{FieldAIPurpose::Kind::Objectives}),
                  parameterCard({cardTitle("Acquis d’apprentissage"), new BloomOutcomes(m_scenario, m_context)})});
}

QWidget *ParametersView::detailsColumn() const
{
    return stack(QBoxLayout::TopToBottom, cardSpacing,
                 {durationCard(), contextCard(), longText("Matériel enseignant", "teacherMaterials")});
}

QWidget *ParametersView::durationCard() const
{
    QWidget *planned =
        stack(QBoxLayout::LeftToRight, 12,
              {timeInput("Jours prévus", {"learningDays"}, "j"), timeInput("Heures prévues", {"learningHours"}, "h"),
               timeInput("Minutes prévues", {"learningMinutes"}, "min")});
    planned->setContentsMargins(0, 0, 0, 6);
    // Display only: its text is worked out from the scenario, while the planned duration above it
    // is typed in.
    auto *designed = new Label({}, TextStyle::Body, Ink::Secondary);
    m_scenario.observe(designed, [designed](const Scenario &scenario) {
        designed->setText(ScenarioParameters::designedDuration(scenario));
    });
    QWidget *dayLength = timeInput("Heures par jour", ScenarioParameters::dayHours, "heures");
    return parameterCard(
        {cardTitle("Durée"), stack(QBoxLayout::TopToBottom, 8,
                                   {new FieldLabel("Durée prévue"), planned, new Divider,
                                    labelledRow("Durée conçue", designed), labelledRow("1 jour =", dayLength)})});
}

QWidget *ParametersView::contextCard() const
{
    auto *mode = new ChoicePicker("Mode", withUndecided(Pedagogy::deliveryModes()), text("modeDelivery"));
    QWidgetList content{cardTitle("Contexte"), labelled(mode)};
    // schoolPickers() uses the catalog without testing it, so it may be called only when there is
    // one.
    if (SchoolCatalog::bundled())
        content += schoolPickers();
    content += {new Divider, contextField("Taille du groupe", "sizeClass", "Ex. 24 élèves"),
                contextField("Concepteur(s)", "designers", "Facultatif"),
                contextField("Enseignant(s)", "trainers", "Facultatif")};
    return parameterCard(content);
}

QWidgetList ParametersView::schoolPickers() const
{
    const Binding<QString> system = ScenarioParameters::schoolSystem(m_scenario);
    auto *systems = new ChoicePicker("Système / classification",
                                     withUndecided(SchoolCatalog::choices(SchoolCatalog::bundled()->systems)), system);
    // Starts without choices because they depend on the system; the observer below supplies them.
    auto *levels = new ChoicePicker("Niveau", {}, text("schoolLevel"));
    system.observe(levels, [levels](const QString &chosen) {
        // A system that the catalog does not know, or none, yields no levels, which leaves just
        // the undecided entry.
        levels->setChoices(withUndecided(SchoolCatalog::choices(SchoolCatalog::bundled()->levels.value(chosen))));
        // Until a system is chosen there is no level to pick.
        levels->setEnabled(!chosen.isEmpty());
    });
    return {labelled(systems), labelled(levels)};
}

QWidget *ParametersView::longText(const QString &label, const QString &key,
                                  const std::optional<FieldAIPurpose> &purpose) const
{
    // The text brings its own header, so the card gets no cardTitle(). Its top padding drops from
    // 20 to 15 below.
    QWidget *card = parameterCard({new ExpandableText(label, text(key), m_context, purpose, FieldKey::meta(key))});
    // The field's header is taller than its text, which must line up with the titles of the other cards.
    card->layout()->setContentsMargins(cardPadding - QMargins(0, 5, 0, 0));
    return card;
}

QWidget *ParametersView::contextField(const QString &label, const QString &key, const QString &prompt) const
{
    auto *field = new StudioField(label, text(key), StudioField::Lines::Wrapping);
    field->setPlaceholderText(prompt);
    return labelled(field);
}

QWidget *ParametersView::timeInput(const QString &label, const NumberParameter &parameter, const QString &unit) const
{
    // The lower limit belongs to the parameter, while the upper one is the same for all.
    auto *field = new NumberField(label, ScenarioParameters::number(m_scenario, parameter), parameter.minimum,
                                  NumberParameter::maximum);
    // Called once for the initial text, which was set before the connection below exists.
    fitToDigits(field);
    // textChanged also fires when the program sets the text, unlike textEdited, so the width
    // follows a value that was changed elsewhere.
    connect(field, &QLineEdit::textChanged, field, [field] { fitToDigits(field); });
    return stack(QBoxLayout::LeftToRight, 6, {field, new Label(unit, TextStyle::Body, Ink::Secondary)});
}
