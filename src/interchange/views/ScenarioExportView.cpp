/*
 * Lets the user choose the version, format and moments of a scenario, then builds the export and
 * saves it. The bindings `m_version`, `m_extension`, `m_selected` and `m_error` carry the state of
 * the sheet: the controls are tied to the first three, and observers refresh the texts and the
 * confirm button. Confirming runs `exportScenario`, which turns the choices into bytes, asks for a
 * path and hands both to `write`. Both methods report a `UserError` through `m_error` and leave
 * the sheet open, while a successful write accepts it.
 */
#include "interchange/views/ScenarioExportView.h"

#include "core/Files.h"
#include "core/Preferences.h"
#include "core/UserError.h"
#include "interchange/ScenarioExporter.h"
#include "ui/ChoicePicker.h"
#include "ui/Divider.h"
#include "ui/FileChooser.h"
#include "ui/Label.h"
#include "ui/SegmentedControl.h"
#include "ui/StudioButton.h"
#include "ui/StudioCard.h"
#include "ui/Switch.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QScrollArea>

namespace {

// The height also caps the card of moments in `momentSwitches`.
constexpr QSize sheetSize(540, 560);
constexpr int margin = 20;
constexpr int cardRadius = 12;
constexpr int cardPadding = 14;
constexpr int headerGap = 8;

/// The folder of the last export, kept from one launch to the next.
constexpr auto folderKey = "exportFolderPath";

constexpr auto teacherVersion = "teacher";
constexpr auto studentsVersion = "students";

// The extension identifies each choice, and `format` finds the description again by it.
QList<Choice> formatChoices()
{
    QList<Choice> choices;
    for (const ScenarioFormats::Description &format : ScenarioFormats::all)
        choices.append(Choice{format.extension, format.label});
    return choices;
}

QLayout *titledRow(const QString &title, QWidget *control)
{
    // One width for every control lines them up on the right, while the title takes the rest of
    // the row.
    constexpr int controlWidth = 220;
    control->setFixedWidth(controlWidth);
    auto *row = new QHBoxLayout;
    row->addWidget(new Label(title), 1);
    row->addWidget(control);
    return row;
}

}

// Every moment starts selected. `m_selected` is filled from the member `m_scenario`, as the
// parameter has been moved from by then, so the class has to declare `m_scenario` before it.
ScenarioExportView::ScenarioExportView(Scenario scenario, Preferences &preferences, QWidget *opener)
    : Sheet("Exporter le scénario", opener)
    , m_scenario(std::move(scenario))
    , m_preferences(preferences)
    , m_version(Binding<QString>::holding(teacherVersion))
    , m_extension(Binding<QString>::holding(ScenarioFormats::all.front().extension))
    , m_selected(Binding<QSet<QString>>::holding(m_scenario.momentIDs()))
    , m_error(Binding<QString>::holding({}))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(16);
    column->addLayout(choicesSection());
    // The stretch gives the spare height of the fixed sheet to the moments.
    column->addLayout(momentsSection(), 1);
    column->addWidget(errorSection());
    column->addLayout(bottomBar());
    setFixedSize(sheetSize);
}

QLayout *ScenarioExportView::choicesSection()
{
    const QList<SegmentedControl::Segment> versions{{teacherVersion, {"Enseignant"}}, {studentsVersion, {"Élève"}}};
    auto *card = new StudioCard(cardRadius);
    auto *rows = new QVBoxLayout(card);
    rows->setContentsMargins(cardPadding, 10, cardPadding, 10);
    rows->setSpacing(10);
    rows->addLayout(titledRow("Contenu", new SegmentedControl("Contenu", versions, m_version)));
    rows->addWidget(new Divider);
    rows->addLayout(titledRow("Format", new ChoicePicker("Format", formatChoices(), m_extension)));

    auto *footer = new Label({}, TextStyle::Callout, Ink::Secondary);
    // The footer is created empty and takes its text from here, so it follows the version chosen
    // above.
    m_version.observe(footer, [footer](const QString &version) {
        footer->setText(version == teacherVersion
                            ? "Toutes les informations du scénario pédagogique."
                            : "Les moments, les activités et les consignes destinées aux élèves.");
    });

    auto *section = new QVBoxLayout;
    section->setSpacing(headerGap);
    section->addWidget(new SectionTitle(windowTitle()));
    section->addSpacing(4);
    section->addWidget(card);
    section->addWidget(footer);
    return section;
}

QLayout *ScenarioExportView::momentsSection()
{
    const qsizetype total = m_scenario.moments().size();
    auto *header = new Label({}, TextStyle::Headline);
    // With three of five moments selected, the header ends in "(3/5)". The total can be captured
    // once, since the sheet does not change its scenario.
    m_selected.observe(header, [header, total](const QSet<QString> &selected) {
        header->setText(QString("Moments à exporter (%1/%2)").arg(selected.size()).arg(total));
    });

    auto *section = new QVBoxLayout;
    section->setSpacing(headerGap);
    section->addWidget(header);
    if (total > 0)
        section->addWidget(momentSwitches(), 1);
    // Takes the height that the card of switches leaves below its maximum, or all of it when there
    // are no moments, so that the header stays at the top.
    section->addStretch();
    return section;
}

/// Only this list scrolls, so that the choices above it and an error below it stay in sight.
QWidget *ScenarioExportView::momentSwitches()
{
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins({});
    rows->setSpacing(2);
    for (const Moment &moment : m_scenario.moments()) {
        const QString id = moment.id();
        // Ties one switch to the membership of one identifier in the shared set: reading asks
        // whether it is there, writing adds or removes it and leaves the others alone. The
        // identifier is captured by value because the local variable ends with each turn of the
        // loop.
        const auto isOn = m_selected.part([id](const QSet<QString> &ids) { return ids.contains(id); },
                                          [id](QSet<QString> &ids, bool on) { on ? ids += id : ids -= id; });
        rows->addWidget(new Switch(moment["title"].isEmpty() ? Scenario::untitled : moment["title"], isOn));
    }

    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setWidget(list);
    scroll->viewport()->setAutoFillBackground(false);
    // Has to follow `setWidget`, which turns the filling of the list's background on; the card
    // then shows through.
    list->setAutoFillBackground(false);

    constexpr int inset = 8;
    auto *card = new StudioCard(cardRadius);
    auto *frame = new QVBoxLayout(card);
    frame->setContentsMargins(inset, inset, inset, inset);
    frame->addWidget(scroll);
    // The card may shrink far below its content, which then scrolls, but does not grow beyond it.
    // Rows 200 high allow 200 + 2 * 8 = 216, and rows 700 high are cut from 716 to the 560 of the
    // sheet. The hint is read here because the rows must all have been added.
    scroll->setMinimumHeight(1);
    card->setMaximumHeight(std::min(rows->sizeHint().height() + 2 * inset, sheetSize.height()));
    return card;
}

QWidget *ScenarioExportView::errorSection()
{
    auto *label = new Label({}, TextStyle::Body, Ink::Danger);
    label->setIcon("warning");
    label->setWordWrap(true);
    auto *card = new StudioCard(cardRadius, StudioCard::Elevation::Flat, this);
    auto *frame = new QVBoxLayout(card);
    frame->setContentsMargins(cardPadding, 10, cardPadding, 10);
    frame->addWidget(label);
    // An empty message stands for no error and hides the whole card, not just its label.
    m_error.observe(card, [card, label](const QString &message) {
        label->setText(message);
        card->setHidden(message.isEmpty());
    });
    return card;
}

QLayout *ScenarioExportView::bottomBar()
{
    auto *close = new StudioButton({"Fermer"});
    auto *confirm =
        new StudioButton({"Exporter…", "export"}, StudioButton::Look::Prominent, StudioButton::Size::Regular, this);
    confirm->setDefault(true);
    connect(close, &StudioButton::clicked, this, &Sheet::reject);
    connect(confirm, &StudioButton::clicked, this, &ScenarioExportView::exportScenario);
    // At least one moment must be selected, unless the scenario has none at all: there is then
    // nothing to select, and it can still be exported.
    m_selected.observe(confirm, [confirm, hasMoments = !m_scenario.moments().isEmpty()](const QSet<QString> &selected) {
        confirm->setDisabled(hasMoments && selected.isEmpty());
    });

    auto *row = new QHBoxLayout;
    row->addWidget(close);
    row->addStretch();
    row->addWidget(confirm);
    return row;
}

Audience ScenarioExportView::audience() const
{
    return m_version.get() == teacherVersion ? Audience::Teacher : Audience::Students;
}

const ScenarioFormats::Description &ScenarioExportView::format() const
{
    // The result is used without a check, so `m_extension` must hold an extension from
    // `ScenarioFormats::all`. Both its first value and the choices offered come from that list.
    return *std::ranges::find_if(ScenarioFormats::all,
                                 [this](const auto &any) { return m_extension.get() == any.extension; });
}

QString ScenarioExportView::proposedName() const
{
    // A slash would be taken for a folder once the name is joined to a path. "A/B" for students
    // becomes "A-B — élèves", followed by a dot and the extension.
    const QString name = m_scenario.name().isEmpty() ? "scenario" : m_scenario.name().replace('/', '-');
    return name + (audience() == Audience::Students ? " — élèves" : "") + '.' + format().extension;
}

QString ScenarioExportView::startFolder() const
{
    const QString last = m_preferences.value(folderKey).toString();
    // The remembered folder may have been removed or renamed since, so it is used only if it is
    // still a directory.
    return !last.isEmpty() && QFileInfo(last).isDir() ? last : FileChooser::documentsFolder();
}

void ScenarioExportView::exportScenario()
{
    try {
        // The bytes are made before a path is asked for, so a scenario that cannot be exported
        // shows its error without a file dialog. The callback keeps its own copy of them and does
        // not depend on the locals of this method.
        const QByteArray bytes = ScenarioExporter::data(m_scenario, format().format, audience(), m_selected.get());
        FileChooser::save(this, windowTitle(), {format().label, {format().extension}},
                          startFolder() + '/' + proposedName(), [this, bytes](const std::optional<QString> &path) {
                              // Without a path nothing is written, and the sheet stays as it was.
                              if (path)
                                  write(*path, bytes);
                          });
    } catch (const UserError &error) {
        m_error.set(error.message());
    }
}

void ScenarioExportView::write(const QString &path, const QByteArray &bytes)
{
    try {
        // The order matters: a failed write throws past the next two lines, so the folder is not
        // remembered and the sheet stays open for another try.
        Files::writeAtomically(path, bytes);
        m_preferences.setValue(folderKey, QFileInfo(path).absolutePath());
        accept();
    } catch (const UserError &error) {
        m_error.set(error.message());
    }
}
