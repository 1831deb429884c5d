#pragma once

#include "ui/HoverButton.h"

class MarkdownPreview;

/// The preview of a long text as one large button: nothing inside it takes a click. Assistive tools read the
/// text as its value.
class PreviewButton : public HoverButton
{
    Q_OBJECT

public:
    PreviewButton(const QString &label, QWidget *parent);

    void setMarkdown(const QString &text);
    /// While the text is edited in a sheet over the preview: see `MathPreview::setInSightOnly`.
    void setInSightOnly(bool inSightOnly);
    [[nodiscard]] QString accessibleValue() const;

    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

signals:
    void heightChanged();

protected:
    void paintFace(QPainter &painter) override;
    [[nodiscard]] double cornerRadius() const override;
    void resizeEvent(QResizeEvent *event) override;

private:
    MarkdownPreview *m_preview = nullptr; ///< Null while the text is blank.
    bool m_inSightOnly = false;
};
