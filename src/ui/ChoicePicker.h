#pragma once

#include "core/Binding.h"
#include "model/Pedagogy.h"
#include "ui/HoverButton.h"

/// A drop-down list. Unlike a combo box it never selects by itself, ignores the wheel, and shows a value
/// that is not among its choices as it stands.
class ChoicePicker : public HoverButton
{
    Q_OBJECT

public:
    /// Choices under a heading, or after a plain line when the title is empty.
    struct Group
    {
        QString title;
        QList<Choice> choices;
    };

    /// The title is only read out to assistive tools.
    ChoicePicker(const QString &title, QList<Choice> choices, const Binding<QString> &selection,
                 QWidget *parent = nullptr);

    void setChoices(const QList<Choice> &choices);
    void setGroups(const QList<Group> &groups);

    [[nodiscard]] QString shownText() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintFace(QPainter &painter) override;
    [[nodiscard]] double cornerRadius() const override;

private:
    [[nodiscard]] QList<Choice> choices() const;
    void showMenu();
    void showSelection();

    QList<Group> m_groups;
    Binding<QString> m_selection;
};
