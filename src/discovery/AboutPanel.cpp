/*
 * Builds the about window as one column of fixed size: brand mark, name, version and a rich-text
 * credits label. The label's links go to the two callbacks handed to the constructor: the bare
 * word `licences` to the licence window, any other target to the browser as a URL.
 */
#include "discovery/AboutPanel.h"

#include "ui/BrandMark.h"
#include "ui/Label.h"

#include <QShortcut>

using namespace StudioStyle;

namespace {

constexpr int creditsWidth = 348;

/// Our own text, which may therefore be HTML.
constexpr auto credits =
    "Pour concevoir des séances\u00A0: moments et activités, analyse du temps, chronologie, exports et "
    "assistant IA.<br><br>Fait avec <a href=\"https://www.qt.io/\">Qt</a>, "
    "<a href=\"https://katex.org/\">KaTeX</a>, <a href=\"https://icons.getbootstrap.com/\">Bootstrap Icons</a>, "
    "la police <a href=\"https://rsms.me/inter/\">Inter</a> et d’autres logiciels libres, dont les licences sont "
    "réunies dans <a href=\"licences\">Licence et crédits</a>.";

QLabel *makeCredits(const AboutPanel::Links &links)
{
    // The `licences` target written in this HTML must stay equal to `licensesLink`, or a click on
    // it would go to the browser as a page.
    auto *label = new QLabel(credits);
    label->setTextFormat(Qt::RichText);
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    label->setFont(StudioStyle::font(TextStyle::Callout));
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    label->setForegroundRole(QPalette::WindowText);
    // The lambda keeps its own copy of `links`: the constructor's argument is a reference, and
    // clicks come after it has returned.
    QObject::connect(label, &QLabel::linkActivated, label, [links](const QString &link) {
        if (link == AboutPanel::licensesLink)
            links.showLicenses();
        else
            links.browser(QUrl(link));
    });
    return label;
}

}

AboutPanel::AboutPanel(const QString &version, const Links &links, QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setWindowTitle("À propos de Trevalune");
    auto *name = new Label("Trevalune", StudioStyle::font(TextStyle::Title, QFont::Bold));
    name->markAsHeading();
    auto *release = new Label("Version " + version, TextStyle::Callout, Ink::Secondary);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(36, 30, 36, 30);
    column->setSpacing(6);
    column->addWidget(new BrandMark(84), 0, Qt::AlignHCenter);
    column->addSpacing(8);
    column->addWidget(name, 0, Qt::AlignHCenter);
    column->addWidget(release, 0, Qt::AlignHCenter);
    column->addSpacing(14);
    QLabel *creditsLabel = makeCredits(links);
    creditsLabel->setFixedWidth(creditsWidth);
    // The height of a word-wrapped label depends on its width, so the height is worked out for the
    // very width that was just fixed.
    creditsLabel->setMinimumHeight(creditsLabel->heightForWidth(creditsWidth));
    column->addWidget(creditsLabel);
    // The window follows the layout's size hint, and the user can't resize it.
    column->setSizeConstraint(QLayout::SetFixedSize);

    for (const QKeySequence &keys : {QKeySequence(QKeySequence::Cancel), QKeySequence(Qt::CTRL | Qt::Key_W)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
}
