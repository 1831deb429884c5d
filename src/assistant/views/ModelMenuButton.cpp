/*
 * Names the provider and model in use, and opens a menu made anew from the settings at each click.
 * The menu has the provider's models, then the other saved services, then the way to the settings.
 * A choice is written to the settings store only; the button's title follows when the shared state
 * reports the change.
 */
#include "assistant/views/ModelMenuButton.h"

#include "ai/accounts/AIServices.h"
#include "assistant/views/AssistantPaneState.h"
#include "ui/Icons.h"
#include "ui/Menus.h"
#include "ui/PlainText.h"
#include "ui/StudioStyle.h"

using namespace StudioStyle;

namespace {

constexpr int chevronWidth = 16;

void addModels(QMenu *menu, AISettingsStore &settings)
{
    QList<Choice> choices;
    for (const AIModel &model : settings.models())
        choices.append({model.id, model.name.value_or(model.id)});
    // Reads and writes the store directly, so the menu holds no second copy of the chosen model.
    const Binding<QString> chosen([&settings] { return settings.configuration().model; },
                                  std::bind_front(&AISettingsStore::selectModel, &settings), &settings);
    Menus::addChoices(menu, {}, choices, chosen);
}

void addOtherServices(QMenu *menu, AISettingsStore &settings)
{
    QList<AIConfiguration> others = settings.savedConfigurations();
    // The present provider is left out, as its models are already listed above.
    others.removeIf([&](const AIConfiguration &saved) { return saved.kind() == settings.provider(); });
    if (!others.isEmpty())
        menu->addSeparator();
    for (const AIConfiguration &other : std::as_const(others)) {
        // An ampersand in a menu title would otherwise be taken by Qt as a keyboard mnemonic. The
        // provider is captured by value because `others` is gone when the action is chosen.
        menu->addAction(PlainText::withoutMnemonic(other.kind().label() + " · " + other.model), &settings,
                        [&settings, provider = other.kind()] { settings.selectProvider(provider); });
    }
}

}

ModelMenuButton::ModelMenuButton(AssistantPaneState &state, QWidget *parent)
    : HoverButton(parent)
    , m_state(state)
{
    setFont(StudioStyle::font(TextStyle::Caption));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    state.follow(this, [this] { showChoice(); });
    connect(this, &HoverButton::clicked, this, &ModelMenuButton::openMenu);
}

QSize ModelMenuButton::sizeHint() const
{
    // A title 100 wide asks for 100 + 1 + 16 = 117. `paintFace` takes off the 16 for the chevron
    // and has 101 left, so the title isn't shortened at this width.
    return {fontMetrics().horizontalAdvance(title()) + 1 + chevronWidth, fontMetrics().height() + 2};
}

QSize ModelMenuButton::minimumSizeHint() const
{
    // Lets a narrow pane squeeze the button to 48, of which 32 are for the shortened title.
    return {3 * chevronWidth, sizeHint().height()};
}

void ModelMenuButton::paintFace(QPainter &painter)
{
    const QColor color = mixed(ink(palette(), Ink::Secondary), ink(palette(), Ink::Accent), hover());
    const QRect text = rect().adjusted(0, 0, -chevronWidth, 0);
    painter.setPen(color);
    painter.drawText(text, Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetricsF(font()).elidedText(title(), Qt::ElideRight, text.width()));
    Icons::paint(painter, QRect(text.width(), 0, chevronWidth, height()), "chevron", 8, color);
}

void ModelMenuButton::showChoice()
{
    const AIServices &services = m_state.services;
    setTitle(m_state.ready() ? services.settings.provider().label() + " · " + ModelAccess::modelName(services)
                             : "Choisir un modèle…");
    // The painted title may be shortened; the tooltip has it whole.
    setToolTip(title());
    // Keeps the model from being changed here while a reply is being prepared.
    setEnabled(!m_state.model.busy());
}

void ModelMenuButton::openMenu()
{
    AISettingsStore &settings = m_state.services.settings;
    QMenu *menu = Menus::create(this);
    addModels(menu, settings);
    addOtherServices(menu, settings);
    if (!settings.models().isEmpty())
        menu->addSeparator();
    menu->addAction("Choisir un service…", &m_state, &AssistantPaneState::settingsRequested);
    Menus::showBelow(menu, this);
}
