/*
 * Lays out a symbol, a heading above a wrapping sentence, and buttons in one row over a tinted
 * background. Subclasses change the sentence and append buttons through the protected methods.
 */
#include "app/editor/Banner.h"

#include "ui/FA.h"
#include "ui/Label.h"
#include "ui/StudioButton.h"

Banner::Banner(const QString &icon, Ink ink, const QString &heading, const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_ink(ink)
    , m_text(new Label(text, TextStyle::Callout, Ink::Secondary))
    , m_row(new QHBoxLayout(this))
{
    m_text->setWordWrap(true);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(new Label(heading, TextStyle::Headline));
    texts->addWidget(m_text);

    m_row->setContentsMargins(18, 9, 14, 10);
    m_row->setSpacing(6);
    m_row->addWidget(new FA(icon, 15, ink));
    m_row->addSpacing(8);
    // The texts take all the spare width, which pushes buttons added later to the right edge.
    m_row->addLayout(texts, 1);
}

void Banner::setText(const QString &text)
{
    m_text->setText(text);
}

StudioButton *Banner::addButton(const QString &title, const std::function<void()> &action)
{
    auto *button = new StudioButton({title}, StudioButton::Look::Bordered, StudioButton::Size::Small);
    // The banner is the context, so the action is never called after it is destroyed.
    connect(button, &StudioButton::clicked, this, action);
    m_row->addWidget(button);
    return button;
}

void Banner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Worked out at each painting, so the tint follows a change of palette.
    const QColor tint = StudioStyle::faded(StudioStyle::ink(palette(), m_ink), 0.1);
    painter.fillRect(rect(), tint);
    // A translucent tint adds up where it is painted twice, which makes the last row of pixels an
    // edge.
    painter.fillRect(0, height() - 1, width(), 1, tint);
}
