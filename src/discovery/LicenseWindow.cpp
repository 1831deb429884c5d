/*
 * Shows the components in a scrolling list beside a card with the details of the chosen one. A
 * click on a row passes its index to `choose`, which fills the card; the button shows or hides the
 * full text through `setTextShown`. Both work from `m_notice`, the index of the current notice in
 * `LicenseNotice::all()`. The full text is loaded when it is opened, or when the choice changes
 * while it is open.
 */
#include "discovery/LicenseWindow.h"

#include "discovery/LicenseNotice.h"
#include "ui/BrandMark.h"
#include "ui/HoverButton.h"
#include "ui/Label.h"
#include "ui/StudioButton.h"
#include "ui/StudioCard.h"
#include "ui/Surfaces.h"

#include <QPlainTextEdit>
#include <QScrollArea>

using namespace StudioStyle;

namespace {

constexpr auto introduction =
    "Trevalune est fait avec les logiciels libres ci-dessous, qu’il contient ou utilise. Chacun reste soumis à "
    "sa propre licence\u00A0; leurs textes complets accompagnent l’application.";

/// Below these, the names and the licences would be cut.
constexpr int minimumDetailWidth = 340;
constexpr int minimumListHeight = 280;

/// One component of the list: its name over its licence.
class NoticeRow : public HoverButton
{
public:
    explicit NoticeRow(const LicenseNotice &notice)
        : m_license(notice.license)
    {
        setTitle(notice.name);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setCheckable(true);
        // The rows share one parent, so checking one unchecks the former, and a click can't leave
        // the list without a choice.
        setAutoExclusive(true);
    }

    [[nodiscard]] QSize sizeHint() const override { return {220, 46}; }

protected:
    void paintFace(QPainter &painter) override
    {
        const QColor accentInk = ink(palette(), Ink::Accent);
        Surfaces::fill(painter, rect(), cornerRadius(),
                       isChecked() ? faded(accentInk, 0.13) : primary(palette(), 0.05 * hover()));
        // Both lines are drawn in this one rectangle, the name against its top and the licence
        // against its bottom. A row 46 high leaves them 36.
        const QRect text = rect().adjusted(12, 5, -10, -5);
        painter.setFont(StudioStyle::font(TextStyle::Body, QFont::DemiBold));
        painter.setPen(isChecked() ? accentInk : primary(palette()));
        // Measured after the font is set, as the painter's metrics are those of its current font;
        // the licence below is measured anew in its smaller one.
        painter.drawText(text, Qt::AlignLeft | Qt::AlignTop,
                         painter.fontMetrics().elidedText(title(), Qt::ElideRight, text.width()));
        painter.setFont(StudioStyle::font(TextStyle::Caption));
        painter.setPen(ink(palette(), Ink::Secondary));
        painter.drawText(text, Qt::AlignLeft | Qt::AlignBottom,
                         painter.fontMetrics().elidedText(m_license, Qt::ElideRight, text.width()));
    }

    [[nodiscard]] double cornerRadius() const override { return 8; }

private:
    QString m_license;
};

}

// The labels, the button and the text are made without a parent; `makeDetail` puts them in the
// card's layout, which gives them one.
LicenseWindow::LicenseWindow(QWidget *parent)
    : QWidget(parent)
    , m_name(new Label({}, StudioStyle::font(TextStyle::Title2, QFont::DemiBold)))
    , m_role(new Label({}, TextStyle::Body, Ink::Secondary))
    , m_license(new Label({}, TextStyle::Callout))
    , m_toggle(new StudioButton({"Afficher le texte complet", "doc"}))
    , m_text(new QPlainTextEdit)
{
    auto *brand = new BrandMark(48);
    auto *title = new Label("Licence et crédits", StudioStyle::font(TextStyle::Title, QFont::Bold));
    title->markAsHeading();
    auto *intro = new Label(introduction, TextStyle::Callout, Ink::Secondary);
    intro->setWordWrap(true);
    intro->setMinimumHeight(2 * intro->fontMetrics().lineSpacing()); // as narrow as the window may be

    auto *heading = new QGridLayout;
    heading->setHorizontalSpacing(14);
    heading->addWidget(brand, 0, 0, 2, 1, Qt::AlignTop);
    heading->addWidget(title, 0, 1);
    heading->addWidget(intro, 1, 1);

    auto *body = new QHBoxLayout;
    body->setSpacing(16);
    body->addWidget(makeList());
    body->addWidget(makeDetail(), 1);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 24);
    column->setSpacing(18);
    column->addLayout(heading);
    column->addLayout(body, 1);

    // `isHidden` tells whether the text itself is hidden. `isVisible` would also be false whenever
    // the window isn't on screen.
    connect(m_toggle, &StudioButton::clicked, this, [this] { setTextShown(m_text->isHidden()); });
    // Matches the first row, which `makeList` has checked. `setTextShown` must follow
    // `makeDetail`, because it reaches the card's layout through the text's parent.
    choose(0);
    setTextShown(false);
}

QWidget *LicenseWindow::makeList()
{
    auto *list = new QWidget;
    list->setAccessibleName("Composants");
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins({});
    rows->setSpacing(2);
    const QList<LicenseNotice> &notices = LicenseNotice::all();
    for (int index = 0; index < notices.size(); ++index) {
        auto *row = new NoticeRow(notices[index]);
        row->setChecked(index == 0);
        // The index is captured by value, so each row keeps its own after the loop has moved on.
        connect(row, &NoticeRow::clicked, this, [this, index] { choose(index); });
        rows->addWidget(row);
    }
    rows->addStretch();

    // Sixteen rows of 46 with gaps of 2 need 766 in height, far more than the list's minimum of
    // 280, hence the scrolling.
    auto *scroll = new QScrollArea;
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedWidth(240);
    scroll->setMinimumHeight(minimumListHeight);
    scroll->viewport()->setAutoFillBackground(false);
    // `setWidget` turns this on for the widget it receives, so it has to be turned off after that
    // call for the background to show through.
    list->setAutoFillBackground(false);
    return scroll;
}

QWidget *LicenseWindow::makeDetail()
{
    auto *card = new StudioCard(12);
    card->setMinimumWidth(minimumDetailWidth);
    m_text->setReadOnly(true);
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->setFont(monospacedFont(11.5));
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap); // The texts come laid out in lines of their own.
    m_text->setAccessibleName("Texte complet de la licence");
    m_text->viewport()->setAutoFillBackground(false);

    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(8);
    column->addWidget(m_name);
    column->addWidget(m_role);
    column->addWidget(m_license);
    column->addSpacing(6);
    column->addWidget(m_toggle, 0, Qt::AlignLeft);
    column->addWidget(m_text, 1);
    // Must remain the last item of the column: `setTextShown` finds it by that position.
    column->addStretch();
    return card;
}

// The index must be valid for `LicenseNotice::all()`, as the list is read without a check.
void LicenseWindow::choose(int notice)
{
    m_notice = notice;
    const LicenseNotice &chosen = LicenseNotice::all()[notice];
    m_name->setText(chosen.name);
    m_role->setText(chosen.role);
    m_license->setText("Licence\u00A0: " + chosen.license);
    // A hidden text is left as it was, which spares reading the files; `setTextShown` loads the
    // right one when it opens.
    if (!m_text->isHidden())
        m_text->setPlainText(chosen.fullText());
}

void LicenseWindow::setTextShown(bool shown)
{
    // Filled before it is shown, since the notice may have changed while the text was hidden.
    if (shown)
        m_text->setPlainText(LicenseNotice::all()[m_notice].fullText());
    m_text->setVisible(shown);
    m_toggle->setLabel({shown ? "Masquer le texte complet" : "Afficher le texte complet", "doc"});
    // Decides who gets the free height. The column has seven items, so the closing stretch is
    // number 6. While the text is shown, that stretch drops to 0 and the text, with a factor of 1,
    // takes the room. While it is hidden, the stretch takes it instead and keeps the labels and
    // the button together at the top. The cast holds because `makeDetail` gives the card a
    // `QVBoxLayout`.
    if (auto *stretch = static_cast<QVBoxLayout *>(m_text->parentWidget()->layout()))
        stretch->setStretch(stretch->count() - 1, shown ? 0 : 1);
}
