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
    setTextMargins(side - 4, 0, side - 4, 0);
    m_clear->setCursor(Qt::ArrowCursor);

    connect(this, &QLineEdit::textEdited, this, [search](const QString &typed) { search.set(typed); });
    connect(m_clear, &IconButton::clicked, this, [this, search] {
        setFocus();
        search.set({});
    });
    search.observe(this, [this](const QString &searched) {
        if (searched != text())
            setText(searched);
        m_clear->setVisible(!searched.isEmpty());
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
