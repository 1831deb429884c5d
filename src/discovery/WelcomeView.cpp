/*
 * Lays out the heading and the rows of choices beside the illustration, and puts the keyboard on
 * the first row once the window is active. The actions are connected to their rows on
 * construction, so changing the caller's Actions afterwards has no effect. Focus is given a single
 * time, from whichever comes first of being shown in an active window and being activated.
 */
#include "discovery/WelcomeView.h"

#include "discovery/WelcomeIllustration.h"
#include "discovery/WelcomeRow.h"
#include "ui/BrandMark.h"
#include "ui/Label.h"

#include <QBoxLayout>

namespace {

constexpr int columnWidth = 400;

QLayout *makeHeading()
{
    auto *names = new QVBoxLayout;
    names->setSpacing(0);
    names->addWidget(new Label("Trevalune", StudioStyle::font(TextStyle::LargeTitle, QFont::Bold)));
    names->addWidget(new Label("Concevez vos cours, moment après moment.", TextStyle::Body, Ink::Secondary));
    names->setAlignment(Qt::AlignVCenter);

    auto *heading = new QHBoxLayout;
    heading->setSpacing(14);
    heading->addWidget(new BrandMark(64));
    heading->addLayout(names, 1);
    return heading;
}

// Skips each action that is empty and reports the topmost row made through first, which must be
// null on entry. With create missing, for instance, the row for importing a template becomes the
// first one.
QLayout *makeRows(const WelcomeView::Actions &actions, QWidget *&first)
{
    const std::pair<WelcomeRow::Content, std::function<void()>> rows[] = {
        {{"Créer un scénario", "Partir d’une page blanche", "plus", "discuss"}, actions.create},
        {{"Importer un modèle", "Adapter une séance déjà structurée", "layers", "read"}, actions.models},
        {{"Ouvrir un scénario partagé", "JSON, Word, Excel, Markdown, HTML, CSV ou LDJ", "folder", "collaborate"},
         actions.open},
        {{"Créer avec l’IA", "Décrire votre idée à l’assistant", "wand", "practice"}, actions.createWithAI},
        {{"Mon compte et mes scénarios", "Retrouver et partager votre travail", "account", "investigate"},
         actions.account},
    };
    auto *column = new QVBoxLayout;
    column->setSpacing(10);
    for (const auto &[content, action] : rows) {
        if (!action)
            continue;
        auto *row = new WelcomeRow(content);
        // The row is also the context of the connection, so the copied action is released with it.
        QObject::connect(row, &WelcomeRow::clicked, row, action);
        if (!first)
            first = row;
        column->addWidget(row);
    }
    return column;
}

}

WelcomeView::WelcomeView(const Actions &actions, QWidget *parent)
    : QWidget(parent)
{
    auto *choices = new QVBoxLayout;
    // A strut in a vertical layout sets a least width, so the column keeps 400 even when its texts
    // are shorter.
    choices->addStrut(columnWidth);
    choices->addStretch();
    choices->addLayout(makeHeading());
    choices->addSpacing(26);
    choices->addLayout(makeRows(actions, m_first));
    choices->addStretch();

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(44, 16, 24, 24);
    row->setSpacing(0);
    row->addStretch();
    row->addLayout(choices);
    row->addSpacing(44);
    // With the only stretch factor above zero, the picture takes the spare width first. Once it
    // reaches its maximum size, the stretches at both ends share the rest and keep the whole
    // centred.
    row->addWidget(new WelcomeIllustration, 1);
    row->addStretch();
}

void WelcomeView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // In a window that is already active no activation follows, so the welcome happens here.
    // Otherwise it waits for the event below.
    if (isActiveWindow())
        welcomeKeyboard();
}

bool WelcomeView::event(QEvent *event)
{
    // A window hands its activation down to the widgets that it shows.
    if (event->type() == QEvent::WindowActivate)
        welcomeKeyboard();
    // The activation is only observed, and still gets its usual handling.
    return QWidget::event(event);
}

void WelcomeView::welcomeKeyboard()
{
    // The keyboard starts on the first way to begin, shown as such: Return takes it, Tab goes on to the next
    // row. A click takes the ring away, as anywhere else.
    if (std::exchange(m_welcomed, true))
        return;
    m_first->setFocus(Qt::ShortcutFocusReason);
    window()->setAttribute(Qt::WA_KeyboardFocusChange);
    // Setting the attribute does not repaint by itself, so the row is asked to draw again with its
    // ring.
    m_first->update();
}
