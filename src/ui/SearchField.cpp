/*
 * Ties a line edit to a bound string both ways: typing sets the binding, and the binding's
 * observer writes the text back, shows or hides the clearing button and sets the margins. The
 * button empties the binding, not the line, and leaves the rest to the observer.
 */
#include "ui/SearchField.h"

#include "ui/IconButton.h"
#include "ui/Icons.h"
#include "ui/StudioStyle.h"

#include <QPainter>

namespace {

/// The height of the field, and the side of the squares at its two ends.
constexpr int side = 32;
constexpr double iconSize = 13;

}

SearchField::SearchField(const QString &placeholder, const Binding<QString> &search, QWidget *parent)
    : QLineEdit(parent)
    , m_clear(new IconButton("Effacer la recherche", "close", iconSize, this))
{
    setPlaceholderText(placeholder);
    setAccessibleName(placeholder);
    setFixedHeight(side);
    m_clear->setCursor(Qt::ArrowCursor);

    // Unlike textChanged, textEdited is silent on setText, so the observer's own write does not
    // come back as typing.
    connect(this, &QLineEdit::textEdited, this, [search](const QString &typed) { search.set(typed); });
    connect(m_clear, &IconButton::clicked, this, [this, search] {
        setFocus();
        search.set({});
    });
    search.observe(this, [this](const QString &searched) {
        // Setting the text again, even unchanged, would send the cursor to the end in the middle
        // of typing.
        if (searched != text())
            setText(searched);
        m_clear->setVisible(!searched.isEmpty());
        // The placeholder may use the room of the button, which only a text brings.
        constexpr int margin = side - 4;
        // The margin is 32 - 4 = 28; an empty field keeps 28 / 3 = 9 on the right.
        setTextMargins(margin, 0, searched.isEmpty() ? margin / 3 : margin, 0);
    });
}

void SearchField::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    Icons::paint(painter, QRect(1, 0, side, side), "investigate", iconSize,
                 StudioStyle::ink(palette(), Ink::Secondary));
}

void SearchField::resizeEvent(QResizeEvent *event)
{
    constexpr int inset = (side - IconButton::side) / 2;
    m_clear->setGeometry(width() - side + inset, inset, IconButton::side, IconButton::side);
    QLineEdit::resizeEvent(event);
}
