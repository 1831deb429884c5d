/*
 * Stacks a heading, a card of rows and a footnote. The addRow overloads all end in the one that
 * takes a widget, so each row is one widget in the card's layout. RuledCard walks that layout as
 * it paints and rules a line above each visible row but the first, so a hidden row takes its line
 * with it.
 */
#include "ui/FormSection.h"

#include "ui/Label.h"
#include "ui/StudioCard.h"

namespace {

constexpr int cardRadius = 12;
constexpr QMargins cardPadding(14, 10, 14, 10);
constexpr int rowGap = 19;
constexpr int labelWidth = 150;

class RuledCard : public StudioCard
{
public:
    RuledCard()
        : StudioCard(cardRadius)
    {
    }

protected:
    bool event(QEvent *event) override
    {
        // Showing or hiding a row asks for a new layout. The lines belong to the card and not to
        // the rows, so it has to repaint even if its own size stays the same.
        if (event->type() == QEvent::LayoutRequest)
            update();
        return StudioCard::event(event);
    }

    void paintEvent(QPaintEvent *event) override
    {
        StudioCard::paintEvent(event);
        QPainter painter(this);
        bool isFirst = true;
        for (int index = 0; index < layout()->count(); ++index) {
            const QWidget *row = layout()->itemAt(index)->widget();
            // The exchange runs only for visible rows, so hidden ones at the top do not use up
            // isFirst.
            if (row->isVisible() && !std::exchange(isFirst, false)) {
                // For a row at 100 the gap covers 81 to 99. The line goes to 100 - 20 / 2 = 90,
                // with nine pixels free on either side.
                const QRect gap(0, row->y() - (rowGap + 1) / 2, width(), 1);
                painter.fillRect(gap.adjusted(cardPadding.left(), 0, -cardPadding.right(), 0),
                                 StudioStyle::line(palette()));
            }
        }
    }
};

}

FormSection::FormSection(const QString &heading, QWidget *parent)
    : QWidget(parent)
    , m_rows(new QVBoxLayout(new RuledCard))
    , m_footer(new Label({}, TextStyle::Subheadline, Ink::Secondary))
{
    m_rows->setContentsMargins(cardPadding);
    m_rows->setSpacing(rowGap);
    m_footer->setWordWrap(true);
    m_footer->hide();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(8);
    if (!heading.isEmpty()) {
        auto *title = new Label(heading, TextStyle::Headline);
        title->markAsHeading();
        column->addWidget(title);
    }
    // The card is reachable as the parent that the layout was constructed with.
    column->addWidget(m_rows->parentWidget());
    column->addWidget(m_footer);
}

QWidget *FormSection::addRow(QWidget *row)
{
    m_rows->addWidget(row);
    return row;
}

QWidget *FormSection::addRow(QLayout *content)
{
    auto *row = new QWidget;
    content->setContentsMargins({});
    row->setLayout(content);
    return addRow(row);
}

QWidget *FormSection::addRow(const QString &label, QWidget *control)
{
    auto *title = new Label(label);
    // The shared minimum lines up the controls of different rows; a longer label pushes its own
    // control to the right.
    title->setMinimumWidth(labelWidth);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(title);
    row->addWidget(control, 1);
    return addRow(row);
}

void FormSection::setFooter(const QString &text)
{
    m_footer->setText(text);
    m_footer->setVisible(!text.isEmpty());
}
