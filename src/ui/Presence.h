#pragma once

#include <QString>

class QWidget;

/// The co-editors of a window, as its fields and cards need them. Fields are named as in `FieldKey`.
class Presence
{
public:
    virtual ~Presence() = default;

    /// The field whose editor is open in this window; empty when there is none.
    [[nodiscard]] virtual QString editingField() const = 0;
    virtual void setEditingField(const QString &field) = 0;

    /// The names beside a field's label, and the banner of its editor. Each hides itself while nobody
    /// else is in the field.
    [[nodiscard]] virtual QWidget *makeFieldMark(const QString &field) = 0;
    [[nodiscard]] virtual QWidget *makeFieldBanner(const QString &field) = 0;

    /// Outlines a card for as long as somebody else is in its moment or activity.
    virtual void outline(QWidget *card, const QString &itemId, int cornerRadius) = 0;
};
