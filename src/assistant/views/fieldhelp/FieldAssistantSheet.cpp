/*
 * Connects a field being edited, the AI services, a FieldAssistantModel and the form that shows
 * it. The form emits requested, request hands the model the field's text and the instruction, and
 * the model's changed signal leads to present, which refreshes the sheet from the current state.
 * The proposal reaches the field only through apply, after canApply has agreed. Changing the
 * instruction or closing the sheet resets the model, while a change to the field's text only
 * refreshes the sheet, which may then warn that the proposal is stale.
 */
#include "assistant/views/fieldhelp/FieldAssistantSheet.h"

#include "ai/accounts/AIServices.h"
#include "assistant/ModelAccess.h"
#include "assistant/views/AISettingsSheet.h"
#include "assistant/views/fieldhelp/FieldAssistantForm.h"
#include "core/Unicode.h"
#include "ui/Label.h"
#include "ui/Platform.h"
#include "ui/StudioButton.h"

namespace {

constexpr int sheetWidth = 540;
constexpr int margin = 24;

QString destination(const AIConfiguration &configuration)
{
    if (configuration.isOnThisMac())
        return Platform::wording("Texte et contexte pédagogique · traités sur ce Mac.");
    return "Texte et contexte pédagogique · transmis à " + configuration.kind().label() + '.';
}

}

FieldAssistantSheet::FieldAssistantSheet(HelpedField field, AIServices &services, QWidget *opener)
    : Sheet("Aide IA", opener)
    , m_field(std::move(field))
    , m_services(services)
    , m_watcher(services)
    , m_model(services)
    , m_ready(ModelAccess::isReady(services))
    , m_provider(new Label({}, TextStyle::Caption, Ink::Secondary))
    , m_notice(makeNotice())
    , m_form(new FieldAssistantForm(m_field.purpose, m_instruction, m_model))
    , m_warning(new Label({}, TextStyle::Caption, Ink::Warning))
    , m_destination(new Label({}, TextStyle::Caption2, Ink::Secondary))
    , m_apply(new StudioButton({}, StudioButton::Look::Prominent))
{
    m_provider->setWordWrap(true);
    // A long model name may wrap, but takes no more than two lines.
    m_provider->setMaximumHeight(2 * m_provider->fontMetrics().lineSpacing());
    m_warning->setIcon("warning");

    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins({});
    // Ties the sheet to its content's size hint: it grows and shrinks as the form refits its
    // height and as the notice or the warning comes and goes. The content's width is fixed, so
    // only the height varies.
    frame->setSizeConstraint(QLayout::SetFixedSize);
    frame->addWidget(makeContent());

    // Comes after the widgets are built, because the observers lead to present, which uses them.
    followChanges();
    // When no model is ready yet, becameReady gives the instruction the focus later.
    if (m_ready)
        m_form->focusInstruction();
    // Covers the provider chosen when the sheet opens; later choices go through providerChanged.
    m_watcher.prepareAccount();
}

QWidget *FieldAssistantSheet::makeContent()
{
    auto *header = new QVBoxLayout;
    header->setSpacing(4);
    header->addWidget(new Label(windowTitle(), StudioStyle::font(TextStyle::Title2, QFont::Bold)));
    header->addWidget(new Label(m_field.label, TextStyle::Subheadline, Ink::Secondary));

    // Outside the form, the warning stays in sight however long the proposal is.
    auto *middle = new QVBoxLayout;
    middle->setSpacing(8);
    middle->addWidget(m_form);
    middle->addWidget(m_warning);

    auto *content = new QWidget;
    content->setFixedWidth(sheetWidth);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(18);
    column->addLayout(header);
    column->addWidget(m_provider);
    column->addWidget(m_notice);
    column->addLayout(middle);
    column->addWidget(m_destination);
    column->addLayout(makeButtons());
    return content;
}

QWidget *FieldAssistantSheet::makeNotice()
{
    auto *configure = new StudioButton({"Configurer l’IA"});
    connect(configure, &StudioButton::clicked, this, &FieldAssistantSheet::showSettings);

    auto *notice = new QWidget;
    auto *row = new QHBoxLayout(notice);
    row->setContentsMargins({});
    row->addWidget(new Label("Choisissez un modèle pour commencer.", TextStyle::Callout, Ink::Secondary), 1);
    row->addWidget(configure);
    return notice;
}

QLayout *FieldAssistantSheet::makeButtons()
{
    auto *settings = new StudioButton({"Réglages"}, StudioButton::Look::Borderless);
    auto *cancel = new StudioButton({"Annuler"});
    connect(settings, &StudioButton::clicked, this, &FieldAssistantSheet::showSettings);
    connect(cancel, &StudioButton::clicked, this, &QDialog::reject);
    connect(m_apply, &StudioButton::clicked, this, &FieldAssistantSheet::apply);

    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(settings);
    row->addStretch();
    row->addWidget(cancel);
    row->addWidget(m_apply);
    return row;
}

void FieldAssistantSheet::followChanges()
{
    // Shared by the events after which neither a running request nor its result should be kept.
    // QDialog::finished covers accepting and rejecting alike.
    const auto reset = [this] { m_model.reset(); };
    connect(m_instruction.notifier(), &ChangeNotifier::changed, this, reset);
    connect(&m_watcher, &ModelWatcher::interrupted, this, reset);
    connect(this, &QDialog::finished, this, reset);
    m_field.observePlace(this, reset);

    connect(&m_watcher, &ModelWatcher::changed, this, &FieldAssistantSheet::followReadiness);
    connect(&m_watcher, &ModelWatcher::providerChanged, &m_watcher, &ModelWatcher::prepareAccount);
    connect(&m_watcher, &ModelWatcher::becameReady, m_form, &FieldAssistantForm::focusInstruction);
    connect(m_form, &FieldAssistantForm::requested, this, &FieldAssistantSheet::request);

    connect(&m_model, &FieldAssistantModel::changed, this, &FieldAssistantSheet::present);
    // The warning and the apply button depend on the field as well as on the model, so they are
    // refreshed even when the model has not changed.
    m_field.text.observe(this, [this](const QString &) { present(); });
    m_field.editor.readOnly.observe(this, [this](bool) { present(); });
}

void FieldAssistantSheet::followReadiness()
{
    // The exchange stores the new readiness and yields the old one. Only the step from ready to
    // not ready resets the model; a change that leaves the readiness as it was just refreshes the
    // sheet.
    const bool wasReady = std::exchange(m_ready, ModelAccess::isReady(m_services));
    if (wasReady && !m_ready)
        m_model.reset();
    present();
}

void FieldAssistantSheet::present()
{
    // Works everything out from the current state rather than from what changed, so it can be
    // called after any event and repeated without harm.
    const QString text = m_field.text.get();
    const AIConfiguration &configuration = m_services.settings.configuration();
    m_provider->setText(configuration.kind().label() + " · " + ModelAccess::modelName(m_services));
    m_provider->setVisible(m_ready);
    m_notice->setVisible(!m_ready);
    m_form->present({.isReady = m_ready, .hasText = !Unicode::isBlank(text)});
    m_warning->setText(warning());
    m_warning->setVisible(!m_warning->text().isEmpty());
    m_destination->setText(destination(configuration));
    // Tests for empty, not blank: a field holding only spaces has nothing to rework, yet the
    // button says that its content will be replaced.
    m_apply->setLabel({text.isEmpty() ? "Insérer" : "Remplacer"});
    m_apply->setEnabled(canApply());
}

QString FieldAssistantSheet::warning() const
{
    // A refusal goes before staleness, since a new proposal could not be applied either while it
    // lasts.
    if (const QString refusal = m_field.refusal(); !refusal.isEmpty())
        return refusal;
    return m_model.isStale(m_field.text.get()) ? "Le champ a changé. Générez une nouvelle proposition." : "";
}

bool FieldAssistantSheet::canApply() const
{
    // Decides both whether the button is enabled and whether apply goes ahead, so the two follow
    // the same rule.
    return m_ready && m_field.refusal().isEmpty() && m_model.canApply(m_field.text.get());
}

void FieldAssistantSheet::request(FieldAIAction action)
{
    // Needed although the form disables its buttons: the instruction stays editable without a
    // model, and Return in it still emits requested.
    if (!m_ready)
        return;
    // Gathered anew each time, so a second request works from the field, the instruction and the
    // settings as they are then.
    m_model.request({.label = m_field.label,
                     .purpose = m_field.purpose,
                     .action = action,
                     .instruction = m_instruction.get(),
                     .original = m_field.text.get(),
                     .context = m_field.context(),
                     .profile = m_services.settings.teacherProfile()},
                    m_services.settings.configuration());
}

void FieldAssistantSheet::apply()
{
    // The button's state dates from the last present, so the condition is tested again just before
    // writing.
    if (!canApply())
        return;
    // The proposal can be edited in the form, so blanks may surround it: "  Lire un texte " is
    // stored as "Lire un texte". It must be read before accept, whose finished signal resets the
    // model.
    m_field.text.set(m_model.proposal().get().trimmed());
    accept();
}

void FieldAssistantSheet::showSettings()
{
    (new AISettingsSheet(m_services, this))->open();
}
