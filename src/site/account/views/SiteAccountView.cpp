#include "site/account/views/SiteAccountView.h"

#include "site/account/SiteAccountModel.h"
#include "site/account/views/SiteAccountControls.h"
#include "ui/Alert.h"
#include "ui/EmptyState.h"
#include "ui/FA.h"
#include "ui/InitialFocusReset.h"
#include "ui/Label.h"
#include "ui/Platform.h"
#include "ui/StudioCard.h"

#include <QBoxLayout>
#include <QPainter>
#include <QStackedLayout>
#include <QTimer>

using namespace std::chrono_literals;

namespace {

/// The first letter of the account's name in a disc.
class AccountAvatar : public QWidget
{
public:
    AccountAvatar() { setFixedSize(44, 44); }

    void setName(const QString &name)
    {
        m_letter = name.left(1).toUpper();
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(StudioStyle::ink(palette(), Ink::Accent));
        painter.drawEllipse(rect());
        painter.setPen(Qt::white);
        painter.setFont(StudioStyle::font(TextStyle::Title3, QFont::DemiBold));
        painter.drawText(rect(), Qt::AlignCenter, m_letter);
    }

private:
    QString m_letter;
};

/// Who the account is, and whether the session is live: the head of the library.
class AccountHeader : public StudioCard
{
public:
    explicit AccountHeader(SiteAccountModel &model)
        : StudioCard(14)
        , m_model(model)
        , m_avatar(new AccountAvatar)
        , m_name(new Label({}, StudioStyle::font(TextStyle::Title3, QFont::DemiBold)))
        , m_email(new Label({}, TextStyle::Callout, Ink::Secondary))
        , m_offline(new Label(Platform::wording("Session déconnectée · copies locales disponibles"), TextStyle::Caption,
                              Ink::Secondary))
        , m_connected(new QWidget)
        , m_connection(new SiteConnectionButton(model))
    {
        auto *connected = new QHBoxLayout(m_connected);
        connected->setContentsMargins({});
        connected->setSpacing(5);
        connected->addWidget(new FA("signedIn", 13, Ink::Success));
        connected->addWidget(new Label("Connecté", TextStyle::Callout, Ink::Secondary));
        auto *text = new QVBoxLayout;
        text->setSpacing(2);
        for (QWidget *line : {m_name, m_email, m_offline})
            text->addWidget(line);

        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(16, 14, 16, 14);
        row->setSpacing(12);
        row->addWidget(m_avatar);
        row->addLayout(text, 1);
        row->addWidget(m_connected);
        row->addWidget(m_connection);
        QObject::connect(&model, &ChangeNotifier::changed, this, [this] { refresh(); });
        refresh();
    }

private:
    void refresh()
    {
        const std::optional<SiteUser> user = m_model.auth().user() ? m_model.auth().user() : m_model.cachedUser();
        const QString name = user ? user->username : m_model.workspace() ? m_model.workspace()->account().label : "";
        m_avatar->setName(name);
        m_name->setText(name);
        m_email->setText(user ? user->email : SiteAccountSite::host(m_model));
        const bool connected = m_model.auth().connected();
        m_offline->setVisible(!connected);
        const bool settled = connected && m_model.action() == SiteAccountModel::Action::Idle;
        m_connected->setVisible(settled);
        m_connection->setVisible(!settled);
    }

    SiteAccountModel &m_model;
    AccountAvatar *m_avatar;
    Label *m_name;
    Label *m_email;
    Label *m_offline;
    QWidget *m_connected;
    SiteConnectionButton *m_connection;
};

QWidget *libraryPage(SiteAccountModel &model)
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(24, 8, 24, 16);
    column->setSpacing(12);
    column->addWidget(new AccountHeader(model));
    // The scenarios of the account come here.
    column->addWidget(new EmptyState("Mes scénarios", "list",
                                     "La liste de vos scénarios n’est pas encore disponible dans cette version."),
                      1);
    return page;
}

QWidget *invitationPage(SiteAccountModel &model)
{
    auto *invitation = new EmptyState(Platform::wording("Retrouver ses scénarios sur Mac"), "icloud",
                                      Platform::wording("Connectez votre compte " + SiteAccountSite::host(model)
                                                        + " pour retrouver vos scénarios et les garder sur ce Mac."));
    invitation->addButton(new SiteConnectionButton(model, StudioButton::Size::Large));
    return invitation;
}

}

SiteAccountView::SiteAccountView(SiteAccountModel &model, Browser::Opener browser, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_pages(new QStackedLayout)
    , m_noSite(new EmptyState(
          "Aucun site de compte", "account",
          Platform::wording("Cette version de Trevalune n’est reliée à aucun site de compte\u00A0: on ne peut ni s’y "
                            "connecter ni y synchroniser ses scénarios. Vos scénarios restent sur ce Mac.")))
    , m_invitation(invitationPage(model))
    , m_library(libraryPage(model))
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
}

void SiteAccountView::refresh()
{
    const bool hasSite = m_model.auth().client().configuration().isConfigured();
    m_pages->setCurrentWidget(!hasSite ? m_noSite : m_model.workspace() ? m_library : m_invitation);
    m_menu->setVisible(hasSite);
    const QString &trouble = m_model.auth().storageMessage();
    m_bannerText->setText(Platform::wording(trouble));
    m_banner->setVisible(!trouble.isEmpty());
    showMessage();
}

void SiteAccountView::showMessage()
{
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
