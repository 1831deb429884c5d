/*
 * Offers signing in, reconnecting and signing out, and paints the tile that starts a row of the
 * library. The button and the menu hold no account state of their own: they read the model and
 * hand clicks to its connect, cancelConnect and disconnect. The button learns the outcome through
 * the model's changed signal, which runs refresh, whereas the menu is built afresh from the model
 * at each click and needs no subscription. The free functions derive host, page and wording from
 * the model, so both controls use the same title for connecting.
 */
#include "site/account/views/SiteAccountControls.h"

#include "site/account/SiteAccountModel.h"
#include "ui/Icons.h"
#include "ui/InitialFocusReset.h"
#include "ui/Label.h"
#include "ui/Menus.h"
#include "ui/Spinner.h"

#include <QBoxLayout>
#include <QPainterPath>

QString SiteAccountSite::host(const SiteAccountModel &model)
{
    return model.auth().client().configuration().issuer.host();
}

QUrl SiteAccountSite::profilePage(const SiteAccountModel &model)
{
    // Resolving a relative name replaces what follows the last slash of the issuer's path: /a/b
    // gives /a/profile.php, and so does /a/.
    QUrl page = model.auth().client().configuration().issuer.resolved(QUrl("profile.php"));
    page.setScheme("https");
    return page;
}

QString SiteAccountSite::connectTitle(const SiteAccountModel &model)
{
    return model.auth().user() || model.cachedUser() ? "Reconnecter mon compte" : "Se connecter à Trevalune";
}

SiteConnectionButton::SiteConnectionButton(SiteAccountModel &model, StudioButton::Size size, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_spinner(new Spinner(14))
    , m_progress(new Label({}, TextStyle::Callout, Ink::Secondary))
    , m_cancel(new StudioButton({"Annuler"}))
    , m_connect(new StudioButton({}, StudioButton::Look::Prominent, size))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->setSpacing(12);
    for (QWidget *item : std::initializer_list<QWidget *>{m_spinner, m_progress, m_cancel, m_connect})
        row->addWidget(item, 0, Qt::AlignVCenter);

    connect(m_cancel, &StudioButton::clicked, this, [this] { m_model.cancelConnect(); });
    connect(m_connect, &StudioButton::clicked, this, [this] { (void)m_model.connect(); });
    connect(&m_model, &ChangeNotifier::changed, this, &SiteConnectionButton::refresh);
    refresh();
}

void SiteConnectionButton::refresh()
{
    const SiteAccountModel::Action action = m_model.action();
    const bool idle = action == SiteAccountModel::Action::Idle;
    // Read before any control is hidden, because hiding the focused one moves the focus and the
    // test at the end would then look at another control.
    QWidget *const focused = window()->focusWidget();
    const bool hadFocus = focused && isAncestorOf(focused);
    m_spinner->setVisible(!idle);
    m_progress->setVisible(!idle);
    // Idle takes the second text as well, but the label is hidden then.
    m_progress->setText(action == SiteAccountModel::Action::Connecting ? "Connexion dans le navigateur…"
                                                                       : "Déconnexion…");
    m_progress->setFont(
        StudioStyle::font(action == SiteAccountModel::Action::Connecting ? TextStyle::Callout : TextStyle::Body));
    m_cancel->setVisible(action == SiteAccountModel::Action::Connecting);
    m_connect->setVisible(idle);
    m_connect->setLabel({SiteAccountSite::connectTitle(m_model)});
    m_connect->setEnabled(!m_model.busy());
    // Qt would hand the keyboard of a button that goes away to the next control, such as a search field: the
    // window keeps it instead, with no control focused.
    if (hadFocus && !focused->isVisibleTo(this))
        InitialFocusReset::apply(window());
}

SiteAccountMenu::SiteAccountMenu(SiteAccountModel &model, Browser::Opener browser, QWidget *parent)
    : StudioButton({"Compte", "account"}, Look::Bordered, Size::Regular, parent)
    , m_model(model)
    , m_browser(std::move(browser))
{
    setToolTip("Compte");
    connect(this, &StudioButton::clicked, this, &SiteAccountMenu::showMenu);
}

void SiteAccountMenu::setLocked(bool locked)
{
    // Read when the menu is next built; a menu that is already open keeps its entries as they are.
    m_locked = locked;
}

void SiteAccountMenu::showMenu()
{
    QMenu *menu = Menus::create(this);
    menu->addAction("Ouvrir " + SiteAccountSite::host(m_model),
                    [this] { m_browser(SiteAccountSite::profilePage(m_model)); });
    menu->addSeparator();
    // A workspace alone is not enough: with local copies but no live session, the entry offers to
    // reconnect instead.
    const bool signedIn = m_model.workspace() && m_model.auth().connected();
    QAction *account = menu->addAction(signedIn ? "Se déconnecter" : SiteAccountSite::connectTitle(m_model));
    account->setEnabled(!m_locked && !m_model.busy());
    // The captured value ties the click to what the entry said, even if the session changes while
    // the menu is open.
    connect(account, &QAction::triggered, this, [this, signedIn] {
        if (signedIn)
            (void)m_model.disconnect();
        else
            (void)m_model.connect();
    });
    Menus::showBelow(menu, this);
}

SiteRowGlyph::SiteRowGlyph(QString symbol, QColor tint, QWidget *parent)
    : QWidget(parent)
    , m_symbol(std::move(symbol))
    , m_tint(tint)
{
    setFixedSize(30, 30);
}

void SiteRowGlyph::setSymbol(const QString &symbol)
{
    m_symbol = symbol;
    update();
}

void SiteRowGlyph::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, m_tint);
    fill.setColorAt(1, StudioStyle::faded(m_tint, 0.78));
    QPainterPath tile;
    tile.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(tile, fill);
    Icons::paint(painter, QRectF(rect()), m_symbol, 14, Qt::white);
}
