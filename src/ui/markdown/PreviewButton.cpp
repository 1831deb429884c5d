/*
 * Shows a text's rendered preview inside a button, or an invitation to write while the text is
 * blank. setMarkdown() decides between the two by creating or deleting the child preview, and the
 * height, the painting and the accessible value depend on whether that child exists. Height
 * changes of the child are passed on through the button's own signal, so that an owner can ask
 * heightForWidth() again.
 */
#include "ui/markdown/PreviewButton.h"

#include "core/Unicode.h"
#include "ui/StudioStyle.h"
#include "ui/Surfaces.h"
#include "ui/markdown/MarkdownPreview.h"

#include <QAccessibleWidget>

namespace {

constexpr QMargins padding(10, 10, 10, 10);
constexpr QSize emptyContent(120, 16);

class AccessiblePreviewButton : public QAccessibleWidget
{
public:
    explicit AccessiblePreviewButton(PreviewButton *button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
    }

    // Qt offers the factory objects of other classes too; null leaves them to the other factories.
    static QAccessibleInterface *create(const QString &, QObject *object)
    {
        auto *button = qobject_cast<PreviewButton *>(object);
        return button ? new AccessiblePreviewButton(button) : nullptr;
    }

    [[nodiscard]] QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? button()->accessibleValue() : QAccessibleWidget::text(kind);
    }

    // Hides the inner preview from assistive tools, which would otherwise meet the same text
    // twice.
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }

    void doAction(const QString &name) override
    {
        if (name == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    [[nodiscard]] PreviewButton *button() const { return static_cast<PreviewButton *>(widget()); }
};

}

PreviewButton::PreviewButton(const QString &label, QWidget *parent)
    : HoverButton(parent)
{
    QAccessible::installFactory(&AccessiblePreviewButton::create); // Does nothing the second time.
    setAccessibleName(label);
    setAccessibleDescription(QStringLiteral("Ouvre l’éditeur agrandi"));
}

void PreviewButton::setMarkdown(const QString &text)
{
    if (Unicode::isBlank(text)) {
        // The member is null before the destructor runs, so nothing called meanwhile can reach a
        // half-destroyed preview.
        delete std::exchange(m_preview, nullptr);
        update();
        // There is no child left to report the change of height.
        emit heightChanged();
        return;
    }
    if (!m_preview) {
        m_preview =
            new MarkdownPreview(13.5, QStringLiteral("Rien à afficher."), MarkdownPreview::Formulas::Picture, this);
        m_preview->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_preview->setInSightOnly(m_inSightOnly);
        m_preview->setGeometry(rect() - padding);
        connect(m_preview, &MarkdownPreview::heightChanged, this, &PreviewButton::heightChanged);
        // A child made after its parent was shown stays hidden until it is shown itself.
        if (isVisible())
            m_preview->show();
        update();
    }
    m_preview->setText(text);
}

void PreviewButton::setInSightOnly(bool inSightOnly)
{
    // Kept even without a preview, for the one that setMarkdown() may create later.
    m_inSightOnly = inSightOnly;
    if (m_preview)
        m_preview->setInSightOnly(inSightOnly);
}

QString PreviewButton::accessibleValue() const
{
    return m_preview ? m_preview->text() : "Vide";
}

int PreviewButton::heightForWidth(int width) const
{
    if (!m_preview)
        return sizeHint().height();
    // The text wraps within the padding: at a width of 320 the preview is asked for 300, and 20 is
    // added to its answer. Without a preview the height is 16 + 20 = 36.
    return m_preview->heightForWidth(width - padding.left() - padding.right()) + padding.top() + padding.bottom();
}

QSize PreviewButton::sizeHint() const
{
    return emptyContent.grownBy(padding);
}

void PreviewButton::paintFace(QPainter &painter)
{
    painter.setOpacity(1); // A read-only scenario is there to be read.
    // The factor runs from 0.6 when hover() is 0 to 1 when it is 1.
    Surfaces::fill(painter, rect(), cornerRadius(),
                   StudioStyle::faded(StudioStyle::field(palette()), 0.6 + 0.4 * hover()));
    // The child paints its own text over this ground.
    if (m_preview)
        return;
    painter.setFont(StudioStyle::font(TextStyle::Callout));
    painter.setPen(StudioStyle::ink(palette(), Ink::Tertiary));
    painter.drawText(rect() - padding, Qt::AlignVCenter, QStringLiteral("Cliquer pour rédiger"));
}

double PreviewButton::cornerRadius() const
{
    return Surfaces::fieldRadius;
}

void PreviewButton::resizeEvent(QResizeEvent *)
{
    if (m_preview)
        m_preview->setGeometry(rect() - padding);
}
