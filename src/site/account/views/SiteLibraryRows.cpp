/*
 * Shows the account's head row and the rows for local scenarios and site designs. The account row
 * follows the model by itself, refreshing on its changed signal. The two scenario rows know
 * neither model nor record: their owner pushes a complete state through setState, and they answer
 * with signals that carry no id, so the owner must bind each row to its scenario when it connects
 * them. Each keeps the last state, because double clicks and context menus come later and are
 * decided from it. The small helpers above them give the rows the same spacing, symbol sizes and
 * removal wording.
 */
#include "site/account/views/SiteLibraryRows.h"

#include "site/account/DocumentSyncLabel.h"
#include "site/account/SiteAccountModel.h"
#include "site/account/views/SiteAccountControls.h"
#include "ui/FA.h"
#include "ui/IconButton.h"
#include "ui/Icons.h"
#include "ui/Label.h"
#include "ui/Menus.h"
#include "ui/Platform.h"
#include "ui/Spinner.h"
#include "ui/StudioButton.h"

#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QPainter>

namespace {

constexpr int rowSpacing = 12;
constexpr int accountSpacing = 14;
constexpr double symbolSize = 13;
constexpr double statusSymbolSize = 10;
constexpr int spinnerSide = 14;

struct StatusLook
{
    QString symbol;
    Ink ink;
};

/// The symbol is the one of the editor's account button, so that a status looks the same everywhere.
StatusLook lookOf(SiteSyncStatus status)
{
    const QString symbol = DocumentSyncLabel::of(status).symbol;
    switch (status) {
    case SiteSyncStatus::Synchronized:
        return {symbol, Ink::Success};
    case SiteSyncStatus::Conflict:
        return {symbol, Ink::Warning};
    case SiteSyncStatus::DeletedOnSite:
        return {symbol, Ink::Danger};
    // Listed by name rather than caught by a default, so that a compiler which checks enum
    // switches can point here when a status is added.
    case SiteSyncStatus::OnThisMac:
    case SiteSyncStatus::Pending:
        break;
    }
    return {symbol, Ink::Secondary};
}

// Installs the layout on the row at once, so it may be called just once per row.
QHBoxLayout *rowLayout(QWidget *row, int spacing = rowSpacing)
{
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(spacing);
    return layout;
}

IconButton *iconButton(const QString &label, const QString &symbol, const QString &help)
{
    auto *button = new IconButton(label, symbol, symbolSize);
    button->setToolTip(Platform::wording(help));
    return button;
}

/// A remove button leaves a design shared with the teacher, and deletes one of the teacher's own.
void showRemoval(IconButton *button, bool sharedWithMe, const QString &deleteHelp)
{
    // Title, symbol and tooltip are all set on each call, since a row that is updated in place may
    // change from one case to the other.
    button->setTitle(sharedWithMe ? "Quitter le partage" : "Supprimer");
    button->setSymbol(sharedWithMe ? "leave" : "trash");
    button->setToolTip(sharedWithMe ? "Quitter ce scénario partagé" : deleteHelp);
}

// The line takes ownership of the items through its layout, but has no parent itself until the
// caller puts it in a layout.
QWidget *horizontal(std::initializer_list<QWidget *> items, int spacing)
{
    auto *line = new QWidget;
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins({});
    layout->setSpacing(spacing);
    for (QWidget *item : items)
        layout->addWidget(item, 0, Qt::AlignVCenter);
    return line;
}

// Returns a layout without a widget: the lines get their parent when the caller adds the column to
// a row that is installed on one.
QVBoxLayout *textColumn(std::initializer_list<QWidget *> lines)
{
    auto *column = new QVBoxLayout;
    column->setContentsMargins({});
    column->setSpacing(2);
    for (QWidget *line : lines)
        column->addWidget(line);
    return column;
}

Label *titleLabel()
{
    return new Label({}, StudioStyle::font(TextStyle::Body, QFont::Medium));
}

}

/// The first letter of the account's name in a disc of the accent colour.
class SiteLibraryAccountRow::Avatar : public QWidget
{
public:
    Avatar() { setFixedSize(46, 46); }

    void setName(const QString &name)
    {
        // An empty name gives an empty letter, so the disc is drawn blank; "trevalune" gives "T".
        m_letter = name.left(1).toUpper();
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Without a pen the disc has no outline. The pen must be set again before the letter,
        // which is drawn with it and would otherwise not appear.
        painter.setPen(Qt::NoPen);
        const QColor accent = StudioStyle::accent(palette());
        QLinearGradient fill(0, 0, 0, height());
        fill.setColorAt(0, accent);
        fill.setColorAt(1, StudioStyle::faded(accent, 0.72));
        painter.setBrush(fill);
        painter.drawEllipse(rect());
        painter.setPen(Qt::white);
        painter.setFont(StudioStyle::font(21, QFont::DemiBold));
        painter.drawText(rect(), Qt::AlignCenter, m_letter);
    }

private:
    QString m_letter;
};

SiteLibraryAccountRow::SiteLibraryAccountRow(SiteAccountModel &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_avatar(new Avatar)
    , m_name(new Label({}, StudioStyle::font(TextStyle::Title3, QFont::DemiBold)))
    , m_email(new Label({}, TextStyle::Callout, Ink::Secondary))
    , m_offline(new Label(Platform::wording("Session déconnectée · copies locales disponibles"), TextStyle::Caption,
                          Ink::Secondary))
    , m_connected(horizontal(
          {new FA("signedIn", symbolSize, Ink::Success), new Label("Connecté", TextStyle::Callout, Ink::Secondary)}, 5))
    , m_connection(new SiteConnectionButton(model))
{
    QHBoxLayout *row = rowLayout(this, accountSpacing);
    // Replaces the margins that rowLayout has just set, giving the head row more height than the
    // scenario rows.
    row->setContentsMargins(0, 4, 0, 4);
    row->addWidget(m_avatar);
    row->addLayout(textColumn({m_name, m_email, m_offline}), 1);
    row->addWidget(m_connected);
    row->addWidget(m_connection);
    connect(&model, &ChangeNotifier::changed, this, &SiteLibraryAccountRow::refresh);
    refresh();
}

void SiteLibraryAccountRow::refresh()
{
    // The user of the session comes first; the cached one keeps the row filled in while there is
    // none.
    const std::optional<SiteUser> user = m_model.auth().user() ? m_model.auth().user() : m_model.cachedUser();
    // Falls back in steps: the user's name, then the label of the workspace's account, then
    // nothing. The line for the address shows the site's host when no user is known.
    const QString name = user ? user->username : m_model.workspace() ? m_model.workspace()->account().label : "";
    m_avatar->setName(name);
    m_name->setText(name);
    m_email->setText(user ? user->email : SiteAccountSite::host(m_model));
    const bool connected = m_model.auth().connected();
    m_offline->setVisible(!connected);
    // While signing out, the session may still be connected; testing the action too lets the
    // connection control show its progress instead of "Connecté".
    const bool settled = connected && m_model.action() == SiteAccountModel::Action::Idle;
    m_connected->setVisible(settled);
    // The exact opposite of the line above, so one of the two is shown and never both.
    m_connection->setVisible(!settled);
}

SiteLocalRow::SiteLocalRow(QWidget *parent)
    : QWidget(parent)
    , m_title(titleLabel())
    , m_status(new Label({}, TextStyle::Caption, Ink::Secondary))
    , m_sharing(new Label({}, TextStyle::Caption, Ink::Secondary))
    , m_spinner(new Spinner(spinnerSide))
    , m_examine(new StudioButton({"Examiner"}, StudioButton::Look::Bordered, StudioButton::Size::Small))
    , m_keepCopy(new StudioButton({"Conserver une copie"}, StudioButton::Look::Bordered, StudioButton::Size::Small))
    , m_synchronize(iconButton("Synchroniser", "synchronize", "Synchroniser ce scénario"))
    , m_remove(iconButton("Supprimer", "trash", "Supprimer ce scénario"))
{
    // Built here rather than in the initializer list, as are the two lines below, because they are
    // nested: the sharing part needs its label, and the status line needs the sharing part.
    m_statusSymbol = new FA("synchronize", statusSymbolSize);
    m_sharingPart = horizontal(
        {new Label("·", TextStyle::Caption, Ink::Secondary), new FA("sharedWithOthers", statusSymbolSize), m_sharing},
        4);
    m_statusLine = horizontal({m_statusSymbol, m_status, m_sharingPart}, 4);
    // The cast holds because horizontal installs a QHBoxLayout. The stretch takes up the spare
    // width, which keeps symbol and text together at the left.
    qobject_cast<QHBoxLayout *>(m_statusLine->layout())->addStretch();
    m_remove->setInk(Ink::Danger);
    // Needs no member: setState never changes this button, so a local scenario can be opened in
    // each state, even while it synchronizes.
    auto *open = iconButton("Ouvrir", "external", "Ouvrir ce scénario");

    QHBoxLayout *row = rowLayout(this);
    row->addWidget(new SiteRowGlyph("doc", StudioStyle::accent(palette())));
    row->addLayout(textColumn({m_title, m_statusLine}), 1);
    for (QWidget *control :
         std::initializer_list<QWidget *>{m_spinner, m_examine, m_keepCopy, m_synchronize, open, m_remove})
        row->addWidget(control, 0, Qt::AlignVCenter);

    connect(m_examine, &QPushButton::clicked, this, &SiteLocalRow::examineRequested);
    connect(m_keepCopy, &QPushButton::clicked, this, &SiteLocalRow::keepCopyRequested);
    connect(m_synchronize, &QPushButton::clicked, this, &SiteLocalRow::synchronizeRequested);
    connect(open, &QPushButton::clicked, this, &SiteLocalRow::openRequested);
    connect(m_remove, &QPushButton::clicked, this, &SiteLocalRow::removeRequested);
    // Applies the default state, so that the controls agree with m_state before the owner sends a
    // first one.
    setState(m_state);
}

void SiteLocalRow::setState(const SiteLocalRowState &state)
{
    // Kept for contextMenuEvent, which words and enables its removal entry from the last state
    // received.
    m_state = state;
    setAccessibleName(state.title);
    m_title->setText(state.title);
    const StatusLook look = lookOf(state.status);
    m_statusSymbol->setSymbol(look.symbol, look.ink);
    m_status->setText(Platform::wording(label(state.status)));
    m_sharingPart->setVisible(state.sharing.has_value());
    m_sharing->setText(state.sharing.value_or(QString()));

    m_spinner->setVisible(state.syncing);
    // Of the three buttons for the next step, one at most is shown, and none during a sync. A
    // record in conflict shows "Examiner"; once its sync starts, the spinner alone stands there
    // until the state changes again.
    const bool conflict = !state.syncing && state.status == SiteSyncStatus::Conflict;
    const bool deleted = !state.syncing && state.status == SiteSyncStatus::DeletedOnSite;
    m_examine->setVisible(conflict);
    m_keepCopy->setVisible(deleted);
    m_synchronize->setVisible(!state.syncing && !conflict && !deleted);
    m_synchronize->setEnabled(state.canSynchronize);

    showRemoval(m_remove, state.sharedWithMe, "Supprimer ce scénario");
    m_remove->setEnabled(state.canRemove);
}

void SiteLocalRow::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Accepting keeps the double click from going on to the parent widget.
    event->accept();
    emit openRequested();
}

void SiteLocalRow::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = Menus::create(this);
    menu->addAction("Ouvrir", this, &SiteLocalRow::openRequested);
    menu->addSeparator();
    QAction *remove = menu->addAction(m_state.sharedWithMe ? "Quitter le partage…" : "Supprimer…", this,
                                      &SiteLocalRow::removeRequested);
    remove->setIcon(Icons::icon(m_state.sharedWithMe ? "leave" : "trash"));
    remove->setEnabled(m_state.canRemoveFromMenu);
    // Returns at once instead of waiting for a choice; the entries emit the row's signals later.
    menu->popup(event->globalPos());
}

SiteRemoteRow::SiteRemoteRow(QWidget *parent)
    : QWidget(parent)
    , m_glyph(new SiteRowGlyph("icloud", StudioStyle::platformGray()))
    , m_title(titleLabel())
    , m_caption(new Label({}, TextStyle::Caption, Ink::Secondary))
    , m_spinner(new Spinner(spinnerSide))
    , m_open(iconButton("Ouvrir", "download", "Ouvrir sur ce Mac"))
    , m_remove(iconButton("Supprimer", "trash", "Supprimer ce scénario de votre compte"))
{
    m_remove->setInk(Ink::Danger);
    QHBoxLayout *row = rowLayout(this);
    row->addWidget(m_glyph);
    row->addLayout(textColumn({m_title, m_caption}), 1);
    for (QWidget *control : std::initializer_list<QWidget *>{m_spinner, m_open, m_remove})
        row->addWidget(control, 0, Qt::AlignVCenter);

    connect(m_open, &QPushButton::clicked, this, &SiteRemoteRow::openRequested);
    connect(m_remove, &QPushButton::clicked, this, &SiteRemoteRow::removeRequested);
    // As in the local row, the default state is applied first: until the owner sends another,
    // opening and removing are disabled.
    setState(m_state);
}

void SiteRemoteRow::setState(const SiteRemoteRowState &state)
{
    m_state = state;
    setAccessibleName(state.title);
    m_glyph->setSymbol(state.sharedWithMe ? "shared" : "icloud");
    m_title->setText(state.title);
    m_caption->setText(state.caption);
    // The spinner joins the open button rather than replacing it; the owner disables the button
    // through canOpen.
    m_spinner->setVisible(state.opening);
    m_open->setEnabled(state.canOpen);
    showRemoval(m_remove, state.sharedWithMe, "Supprimer ce scénario de votre compte");
    m_remove->setEnabled(state.canRemove);
}

void SiteRemoteRow::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    // A double click does not pass through the button, so its disabled state would not stop it:
    // the same condition is tested here.
    if (m_state.canOpen)
        emit openRequested();
}
