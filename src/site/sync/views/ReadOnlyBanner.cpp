/*
 * A tinted strip with an icon and a wrapping sentence, which tells the reader that the scenario
 * can be consulted but not changed.
 */
#include "site/sync/views/ReadOnlyBanner.h"

#include "ui/FA.h"
#include "ui/StudioStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

const QString ReadOnlyBanner::heading = "Consultation seule.";
// Begins with a space because it is joined directly to the heading, both in the label and in the
// accessible name.
const QString ReadOnlyBanner::text =
    " Ce scénario vous est partagé en lecture : vous pouvez le parcourir et l’exporter, mais pas le modifier.";

ReadOnlyBanner::ReadOnlyBanner(QWidget *parent)
    : QWidget(parent)
{
    // Both texts are the program's own, so the weight of the first may be given as markup.
    auto *sentence =
        new QLabel("<span style=\"font-weight:600\">" + heading.toHtmlEscaped() + "</span>" + text.toHtmlEscaped());
    sentence->setTextFormat(Qt::RichText);
    sentence->setWordWrap(true);
    sentence->setFont(StudioStyle::font(TextStyle::Callout));
    // Built from the plain strings, so the markup of the label does not get into the name given to
    // assistive tools.
    setAccessibleName(heading + text);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(18, 9, 14, 10);
    row->setSpacing(10);
    row->addWidget(new FA("eye", 14, Ink::Accent));
    row->addWidget(sentence, 1);
}

void ReadOnlyBanner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor tint = StudioStyle::faded(StudioStyle::ink(palette(), Ink::Accent), 0.1);
    painter.fillRect(rect(), tint);
    // The bottom row of pixels gets the tint a second time, which sets it off as a thin line under
    // the banner.
    painter.fillRect(0, height() - 1, width(), 1, tint);
}
