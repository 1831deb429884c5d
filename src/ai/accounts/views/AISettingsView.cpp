/*
 * Stacks the settings sections in a scrolling form and decides which side of the connection work
 * runs. followConfiguration() shows the account panel or the server panel, whichever suits the
 * provider. prepare() cancels the side that is not in use and prepares the other, while cancel()
 * stops both. Showing the view prepares it, hiding it cancels, and a change of account while it is
 * visible prepares it again.
 */
#include "ai/accounts/views/AISettingsView.h"

#include "ai/accounts/views/AIAccountSettingsPanel.h"
#include "ai/accounts/views/AIServerPanel.h"
#include "ai/accounts/views/AIServiceSection.h"
#include "ai/accounts/views/SettingsControls.h"
#include "ai/accounts/views/TeacherProfileSection.h"
#include "document/views/ScenarioFolderSection.h"
#include "ui/StudioButton.h"
#include "ui/TabOrder.h"

namespace {

constexpr QSize formSize(540, 640);
constexpr int margin = 20;

}

AISettingsView::AISettingsView(AIServices &services, QWidget *parent)
    : QScrollArea(parent)
    , m_services(services)
    , m_setup(services)
    , m_accountPanel(new AIAccountSettingsPanel(services))
    , m_serverPanel(new AIServerPanel(services.settings, m_setup))
    , m_shown(services.settings.configuration())
{
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(SettingsControls::sectionGap);
    column->addWidget(new ScenarioFolderSection(services.environment.preferences));
    column->addWidget(new AIServiceSection(services, m_setup));
    column->addWidget(m_accountPanel);
    column->addWidget(m_serverPanel);
    column->addWidget(new TeacherProfileSection(services.settings));
    column->addStretch();

    setWidget(form);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFixedWidth(formSize.width());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    TabOrder::chain(this, {form});

    connect(&services.settings, &ChangeNotifier::changed, this, &AISettingsView::followConfiguration);
    connect(&services.chatgpt, &ChatGPTAuth::signedIn, this, &AISettingsView::comeToFront);
    // This call only sets which panel shows: m_shown already equals the configuration and the view
    // is not visible yet, so the first attempt is left to showEvent().
    followConfiguration();
}

AISettingsView::~AISettingsView()
{
    // The form refers to the setup model, which goes before the children of a widget do.
    delete takeWidget();
    // By the time the base destructor runs, hideEvent() of this class can no longer be reached, so
    // a view destroyed while visible has to cancel here.
    if (isVisible())
        cancel();
}

QSize AISettingsView::sizeHint() const
{
    return formSize;
}

// A spontaneous event is the window being minimised or restored, which must not disturb a sign-in.
void AISettingsView::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        prepare(AISetupModel::Detection::LocalServer);
}

void AISettingsView::hideEvent(QHideEvent *event)
{
    if (!event->spontaneous())
        cancel();
}

void AISettingsView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return QScrollArea::keyPressEvent(event);
    // followConfiguration() shows one panel at a time, so at most one button is clicked. While a
    // server attempt runs, its row hides the button and the key does nothing.
    for (StudioButton *button : {m_accountPanel->connectionButton(), m_serverPanel->connectionButton()}) {
        if (button->isVisible())
            button->click();
    }
}

/// Qt passes the focus on when its holder is hidden or disabled, which would scroll the form under the pointer.
bool AISettingsView::focusNextPrevChild(bool next)
{
    const QWidget *holder = focusWidget();
    if (!holder || (holder->isVisible() && holder->isEnabled()))
        return QScrollArea::focusNextPrevChild(next);
    // The NoFocus policy keeps Tab and clicks from focusing the view, but not this explicit call.
    // Returning true tells Qt that the focus has been dealt with.
    setFocus();
    return true;
}

void AISettingsView::followConfiguration()
{
    const AIConfiguration chosen = m_services.settings.configuration();
    // Replaced before the early return, so that the next change is compared with this
    // configuration even if the view was hidden meanwhile.
    const AIConfiguration former = std::exchange(m_shown, chosen);
    m_accountPanel->setVisible(chosen.kind().isAccountConnection());
    m_serverPanel->setVisible(!chosen.kind().isAccountConnection());
    if (!isVisible() || chosen.accountTag() == former.accountTag())
        return;
    // Has to come before prepare(): leaving manual mode cancels the setup model, which would stop
    // a detection that had just begun.
    m_serverPanel->leaveManualMode();
    // An address that is being typed is not tried at every key stroke.
    prepare(chosen.provider == former.provider ? AISetupModel::Detection::None : AISetupModel::Detection::LocalServer);
}

void AISettingsView::prepare(AISetupModel::Detection detection)
{
    if (m_services.settings.provider().isAccountConnection()) {
        m_setup.cancel();
        m_services.accounts.prepare();
    } else {
        m_services.accounts.cancel();
        m_setup.prepare(detection);
    }
}

void AISettingsView::cancel()
{
    m_setup.cancel();
    m_services.accounts.cancel();
}

void AISettingsView::comeToFront()
{
    window()->raise();
    window()->activateWindow();
}
