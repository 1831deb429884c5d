/*
 * Shows a label over a Markdown preview and opens a sheet to edit the text. Both the preview and
 * the button lead to `expand`, which gives the sheet the same binding, so edits come back through
 * the observer. While the sheet is open they only restart a timer, and the preview catches up
 * after a pause or on closing. There is no layout object: `placeChildren` sets the geometry, and
 * must run whenever the width, the preview's height or the presence mark changes.
 */
#include "ui/markdown/ExpandableText.h"

#include "ui/IconButton.h"
#include "ui/StudioStyle.h"
#include "ui/markdown/MarkdownEditorSheet.h"
#include "ui/markdown/PreviewButton.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

constexpr int headerHeight = IconButton::side;
constexpr int previewTop = headerHeight + 6;
constexpr int headerSpacing = 4;
/// A preview typesets and lays out up to the tallest that it may be: it would cost each key as much.
constexpr auto typingPause = std::chrono::milliseconds(300);

QFont labelFont()
{
    return StudioStyle::font(TextStyle::Subheadline, QFont::Medium);
}

/// Tells the co-editors that the field is being edited, until the sheet closes or another field takes over.
void claim(Presence *presence, const QString &field, const QDialog *sheet)
{
    presence->setEditingField(field);
    // The sheet is the context, so the connection ends with it. `presence` is captured as a plain
    // pointer and must outlive the sheet.
    QObject::connect(sheet, &QDialog::finished, sheet, [presence, field] {
        if (presence->editingField() == field)
            presence->setEditingField({});
    });
}

}

ExpandableText::ExpandableText(const QString &label, const Binding<QString> &text, EditorContext context,
                               std::optional<FieldAIPurpose> aiPurpose, std::optional<QString> focus, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
    , m_text(text)
    , m_context(std::move(context))
    , m_aiPurpose(std::move(aiPurpose))
    , m_focus(std::move(focus))
    , m_expandButton(new IconButton("Agrandir et modifier : " + label, QStringLiteral("expand"), 10, this))
    , m_preview(new PreviewButton(label, this))
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Without this flag a parent layout would not ask for `heightForWidth`, and the height would
    // not follow the wrapped text.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(label);
    // The preview does the same, and one stop of the Tab key is enough for a field.
    m_expandButton->setFocusPolicy(Qt::NoFocus);
    // Without a focus name or a presence there is no mark, and `placeChildren` has to allow for
    // that.
    if (m_focus && m_context.presence) {
        m_presenceMark = m_context.presence->makeFieldMark(*m_focus);
        m_presenceMark->setParent(this);
    }

    m_follow.setSingleShot(true);
    m_follow.setInterval(typingPause);
    // Reads the binding when the pause ends instead of keeping a value from when it began. Each
    // change starts the 300 milliseconds afresh, so a burst of typing costs one update.
    m_follow.callOnTimeout(this, [this] { m_preview->setMarkdown(m_text.get()); });
    text.observe(this, [this](const QString &value) {
        if (m_expanded)
            m_follow.start();
        else
            m_preview->setMarkdown(value);
    });
    // The children are placed at once for the present width; `updateGeometry` then lets the parent
    // layout give the field its new height.
    connect(m_preview, &PreviewButton::heightChanged, this, [this] {
        placeChildren();
        updateGeometry();
    });
    connect(m_preview, &PreviewButton::clicked, this, &ExpandableText::expand);
    connect(m_expandButton, &IconButton::clicked, this, &ExpandableText::expand);
}

int ExpandableText::heightForWidth(int width) const
{
    return previewTop + m_preview->heightForWidth(width);
}

QSize ExpandableText::sizeHint() const
{
    return m_preview->sizeHint() + QSize(0, previewTop);
}

bool ExpandableText::event(QEvent *event)
{
    // The presence mark asks for a layout when its names change.
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
        placeChildren();
    return QWidget::event(event);
}

void ExpandableText::paintEvent(QPaintEvent *event)
{
    // The label lies wholly in the header, so a repaint that starts below it has nothing to draw
    // here.
    if (event->rect().top() >= headerHeight)
        return;
    const QRect area = labelArea();
    QPainter painter(this);
    painter.setFont(labelFont());
    painter.setPen(StudioStyle::ink(palette(), Ink::Secondary));
    painter.drawText(area, Qt::AlignVCenter, painter.fontMetrics().elidedText(m_label, Qt::ElideRight, area.width()));
}

void ExpandableText::expand()
{
    // A second click while the sheet is open must not open another one over the same text.
    if (m_expanded)
        return;
    auto *sheet = new MarkdownEditorSheet(m_label, m_text, m_context, m_aiPurpose, m_focus, this);
    if (m_focus && m_context.presence)
        claim(m_context.presence, *m_focus, sheet);
    // `finished` comes whether the sheet is accepted or rejected, so both ways out restore the
    // preview.
    connect(sheet, &QDialog::finished, this, [this] { setExpanded(false); });
    sheet->open();
    setExpanded(true);
}

void ExpandableText::setExpanded(bool expanded)
{
    m_expanded = expanded;
    // The sheet hides most of a long preview, which is made whole again as it closes.
    m_preview->setInSightOnly(expanded);
    // A running timer means that the last change has not been shown yet. It is shown now, rather
    // than up to 300 milliseconds after the sheet has gone.
    if (!expanded && m_follow.isActive()) {
        m_follow.stop();
        m_preview->setMarkdown(m_text.get());
    }
    emit expandedChanged(expanded);
}

void ExpandableText::placeChildren()
{
    m_expandButton->setGeometry(width() - headerHeight, 0, headerHeight, headerHeight);
    m_preview->setGeometry(0, previewTop, width(), m_preview->heightForWidth(width()));
    // `isHidden` tells whether the mark itself was hidden; `isVisible` would also be false while a
    // parent is not shown yet, and the mark would miss its place.
    if (m_presenceMark && !m_presenceMark->isHidden()) {
        const int left = QFontMetrics(labelFont()).horizontalAdvance(m_label) + 2 * headerSpacing;
        // What the label leaves before the button. A label that fills the row brings this to zero,
        // and the mark gets no width instead of covering the button.
        const int room = std::max(labelArea().width() - left, 0);
        m_presenceMark->setGeometry(left, 0, std::min(m_presenceMark->sizeHint().width(), room), headerHeight);
    }
}

QRect ExpandableText::labelArea() const
{
    return {0, 0, width() - headerHeight - headerSpacing, headerHeight};
}
