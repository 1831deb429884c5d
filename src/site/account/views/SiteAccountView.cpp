#include "site/account/views/SiteAccountView.h"

#include "site/account/SiteAccountModel.h"
#include "site/account/views/SiteAccountControls.h"
#include "site/account/views/SiteLibraryView.h"
#include "ui/Alert.h"
#include "ui/EmptyState.h"
#include "ui/InitialFocusReset.h"
#include "ui/Label.h"
#include "ui/Platform.h"
#include "ui/StudioCard.h"

#include <QBoxLayout>
#include <QStackedLayout>
#include <QTimer>

using namespace std::chrono_literals;

namespace {

QWidget *invitationPage(SiteAccountModel &model)
{
    auto *invitation = new EmptyState(Platform::wording("Retrouver ses scénarios sur Mac"), "icloud",
                                      Platform::wording("Connectez votre compte " + SiteAccountSite::host(model)
                                                        + " pour retrouver vos scénarios et les garder sur ce Mac."));
    invitation->addButton(new SiteConnectionButton(model, StudioButton::Size::Large));
    return invitation;
}

}

SiteAccountView::SiteAccountView(SiteAccountModel &model, Browser::Opener browser, SiteLibraryDocuments documents,
                                 QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_pages(new QStackedLayout)
    , m_noSite(new EmptyState(
          "Aucun site de compte", "account",
          Platform::wording("Cette version de Trevalune n’est reliée à aucun site de compte\u00A0: on ne peut ni s’y "
                            "connecter ni y synchroniser ses scénarios. Vos scénarios restent sur ce Mac.")))
    , m_invitation(invitationPage(model))
    , m_library(new SiteLibraryView(model, browser, std::move(documents)))
    , m_menu(new SiteAccountMenu(model, std::move(browser)))
    , m_banner(new StudioCard(0))
    , m_bannerText(new Label({}, TextStyle::Callout, Ink::Secondary))
{
    setMinimumSize(640, 500);
    for (QWidget *page : {m_noSite, m_invitation, m_library})
        m_pages->addWidget(page);

    auto *toolbar = new QHBoxLayout;
    toolbar->setContentsMargins(24, 14, 24, 0);
    toolbar->addStretch();
    toolbar->addWidget(m_menu);

    m_bannerText->setIcon("warning");
    m_bannerText->setWordWrap(true);
    auto *bar = new QHBoxLayout(m_banner);
    bar->setContentsMargins(20, 10, 20, 10);
    bar->addWidget(m_bannerText);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addLayout(toolbar);
    column->addLayout(m_pages, 1);
    column->addWidget(m_banner);

    connect(&m_model, &ChangeNotifier::changed, this, &SiteAccountView::refresh);
    refresh();
}

void SiteAccountView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    QTimer::singleShot(250ms, this, [this] { InitialFocusReset::apply(window()); });
    // A message given before the window opened is told once the window is there to hold it.
    QTimer::singleShot(0, this, &SiteAccountView::showMessage);
}

void SiteAccountView::refresh()
{
    const bool hasSite = m_model.auth().client().configuration().isConfigured();
    QWidget *const page = !hasSite ? m_noSite : m_model.workspace() ? m_library : m_invitation;
    const bool turns = page != m_pages->currentWidget();
    const QWidget *focused = window()->focusWidget();
    const bool hadFocus = focused && isAncestorOf(focused);
    m_pages->setCurrentWidget(page);
    // The library has a menu of its own, beside its other tools.
    m_menu->setVisible(hasSite && page != m_library);
    // Qt would hand the keyboard to the first field of the page that comes in: like the window when it opened,
    // the page has no control focused.
    if (turns && hadFocus)
        InitialFocusReset::apply(window());
    const QString &trouble = m_model.auth().storageMessage();
    m_bannerText->setText(Platform::wording(trouble));
    m_banner->setVisible(!trouble.isEmpty());
    showMessage();
}

void SiteAccountView::showMessage()
{
    // An alert opened before its window would belong to none, and stay hidden behind it.
    if (!isVisible())
        return;
    const std::optional<QString> &message = m_model.message();
    if (m_alert && message == m_shown)
        return;
    if (m_alert)
        std::exchange(m_alert, nullptr)->close();
    if (!message)
        return;
    Alert *alert = Alert::inform(this, "Mon compte", Platform::wording(*message));
    m_alert = alert;
    m_shown = message;
    // Whichever way the alert goes, the message has been read.
    connect(alert, &QDialog::finished, this, [this, alert] {
        if (m_alert == alert)
            m_model.dismissMessage();
    });
}
