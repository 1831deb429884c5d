#pragma once

#include "ui/EditorContext.h"

#include <QTimer>
#include <QWidget>

class IconButton;
class PreviewButton;

/// A long text of a scenario: its label over a preview, which opens the Markdown editor.
/// Its height depends on its width. A board holds hundreds, so it places its few children itself.
class ExpandableText : public QWidget
{
    Q_OBJECT

public:
    /// `focus` is the field's key (see `FieldKey`), by which co-editors see each other in it.
    ExpandableText(const QString &label, const Binding<QString> &text, EditorContext context,
                   std::optional<FieldAIPurpose> aiPurpose = {}, std::optional<QString> focus = {},
                   QWidget *parent = nullptr);

    /// For the editors opened from now on.
    void setAIPurpose(std::optional<FieldAIPurpose> aiPurpose) { m_aiPurpose = std::move(aiPurpose); }

    /// Whether the editor is open. It belongs to the window, and goes on working should this field be destroyed.
    [[nodiscard]] bool isExpanded() const { return m_expanded; }

    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void expandedChanged(bool expanded);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void expand();
    void setExpanded(bool expanded);
    void placeChildren();
    [[nodiscard]] QRect labelArea() const;

    QString m_label;
    Binding<QString> m_text;
    EditorContext m_context;
    std::optional<FieldAIPurpose> m_aiPurpose;
    std::optional<QString> m_focus;
    IconButton *m_expandButton;
    PreviewButton *m_preview;
    QWidget *m_presenceMark = nullptr;
    bool m_expanded = false;
    QTimer m_follow; ///< While the sheet is open, the preview behind it follows the typing when it pauses.
};
