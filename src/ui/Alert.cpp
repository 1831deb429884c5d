/*
 * Builds a sheet with the brand mark, the title and the message above a row of buttons. The
 * constructor leaves that row without buttons; `inform` and `confirm` fill it before they open the
 * alert. Buttons from `addButton` end in `accept`, the cancel button in `reject`.
 */
#include "ui/Alert.h"

#include "ui/BrandMark.h"
#include "ui/Label.h"

#include <QBoxLayout>
#include <QPointer>

namespace {

constexpr int textWidth = 360;

void addParagraph(QVBoxLayout *column, Label *label)
{
    label->setWordWrap(true);
    // The height of a wrapped text depends on its width, so both are fixed together.
    label->setFixedSize(textWidth, label->heightForWidth(textWidth));
    column->addWidget(label);
}

}

Alert::Alert(const QString &title, const QString &message, QWidget *opener)
    : Sheet(title, opener)
    , m_message(message)
    , m_buttons(new QHBoxLayout)
{
    setAccessibleDescription(message);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(6);
    texts->setAlignment(Qt::AlignVCenter);
    addParagraph(texts, new Label(title, StudioStyle::font(TextStyle::Title3, QFont::DemiBold)));
    if (!message.isEmpty())
        addParagraph(texts, new Label(message, TextStyle::Body, Ink::Secondary));

    auto *heading = new QHBoxLayout;
    heading->setSpacing(16);
    heading->addWidget(new BrandMark(48), 0, Qt::AlignTop);
    heading->addLayout(texts, 1);
    m_buttons->setSpacing(8);
    // The stretch comes first, so that buttons added later gather at the far end.
    m_buttons->addStretch();

    auto *column = new QVBoxLayout(this);
    // The sheet follows its layout's size hint: it adapts to buttons added after construction, and
    // the user can't resize it.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->setContentsMargins(22, 22, 22, 18);
    column->setSpacing(20);
    column->addLayout(heading);
    column->addLayout(m_buttons);
}

Alert *Alert::inform(QWidget *opener, const QString &title, const QString &message)
{
    auto *alert = new Alert(title, message, opener);
    alert->addButton("Fermer", StudioButton::Look::Prominent);
    alert->open();
    return alert;
}

Alert *Alert::confirm(QWidget *opener, const QString &title, const QString &message, const QString &actionTitle,
                      StudioButton::Look look, const std::function<void()> &action)
{
    auto *alert = new Alert(title, message, opener);
    alert->addCancelButton();
    // The `QPointer` turns null when the opener is destroyed, so a click after that closes the
    // alert and does nothing else.
    alert->addButton(actionTitle, look, [action, owner = QPointer(opener)] {
        if (owner)
            action();
    });
    alert->open();
    return alert;
}

StudioButton *Alert::addButton(const QString &title, StudioButton::Look look, const std::function<void()> &action)
{
    auto *button = new StudioButton({title}, look);
    m_buttons->addWidget(button);
    button->setDefault(look == StudioButton::Look::Prominent);
    connect(button, &StudioButton::clicked, this, [this, action] {
        // The action runs once the alert has been accepted. Calling an empty `std::function` would
        // throw, hence the test.
        accept();
        if (action)
            action();
    });
    return button;
}

StudioButton *Alert::addCancelButton()
{
    auto *button = new StudioButton({"Annuler"});
    m_buttons->addWidget(button);
    connect(button, &StudioButton::clicked, this, &Alert::reject);
    return button;
}
